// The hub's inventory: the shared panel, which closes back onto the map.
#include "engine/inventory.h"

#include "hub/orvane.h"

namespace hub {

void InventoryScreen(Hub& hub) {
  engine::InventoryOptions options;
  options.text_mode = &hub.text_mode;
  options.reset_text_mode = true;
  options.close = engine::InventoryClose::kRestoreMap;
  engine::InventoryScreen(hub.ctx, options);
}

}  // namespace hub
