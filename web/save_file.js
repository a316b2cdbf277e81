// "Spielstand" in the page's bar: a save slot's file as a download, and a file of the
// player's (one downloaded before, or one from a native write directory) into a slot. The
// slots are the host's (host/save_slots.h): "Score.dat" is slot 1, "Score-2.dat" ..
// "Score-9.dat" the others, "Autosave.dat" the automatic one. A file goes in only when the
// game's loader can read it: the GameState's record of 47 singles, 188 bytes, each a
// number; anything else is refused and changes nothing.
'use strict';

window.OrvaneSaveFile = (function () {
  var kRecordBytes = 188;
  var kSlots = ['1', '2', '3', '4', '5', '6', '7', '8', '9', 'auto'];

  function fileOf(slot) {
    if (slot === 'auto') return 'Autosave.dat';
    return slot === '1' ? 'Score.dat' : 'Score-' + slot + '.dat';
  }

  // Whether `bytes` is a save game the game's loader takes: the record, whole, of numbers.
  function check(bytes) {
    if (!bytes || bytes.length !== kRecordBytes) return false;
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    for (var at = 0; at < kRecordBytes; at += 4) {
      if (!isFinite(view.getFloat32(at, true))) return false;
    }
    return true;
  }

  // Fills `box` with the dialog. `o.text(key)` gives the page's words, `o.read(name)` a slot
  // file's bytes (null: none), `o.write(name, bytes)` stores one (a promise of null or why
  // not), `o.close()` closes the box; `o.current` is the slot the game uses now.
  function show(box, o) {
    var text = o.text;
    var select = document.createElement('select');
    select.id = 'saveslot';
    var label = document.createElement('label');
    label.textContent = text('slot') + ' ';
    label.appendChild(select);
    box.appendChild(label);
    var status = document.createElement('p');
    status.id = 'savestatus';
    var download = button('saveexport', text('exportFile'));
    var upload = button('saveimport', text('importFile'));
    var done = button('saveclose', text('close'));
    var picker = document.createElement('input');
    picker.type = 'file';
    picker.id = 'savepicker';
    picker.hidden = true;
    box.appendChild(picker);
    box.appendChild(status);

    function button(id, words) {
      var b = document.createElement('button');
      b.type = 'button';
      b.id = id;
      b.textContent = words;
      box.appendChild(b);
      return b;
    }
    function fill() {
      var chosen = select.value || o.current;
      select.textContent = '';
      kSlots.forEach(function (slot) {
        var option = document.createElement('option');
        var bytes = o.read(fileOf(slot));
        option.value = slot;
        option.textContent = (slot === 'auto' ? text('slotAuto') : text('slot') + ' ' + slot) +
          (bytes && bytes.length > 1 ? '' : ' (' + text('slotEmpty') + ')');
        select.appendChild(option);
      });
      select.value = chosen;
      var bytes = o.read(fileOf(select.value));
      download.disabled = !(bytes && bytes.length > 1);
    }
    select.addEventListener('change', function () {
      status.textContent = '';
      fill();
    });
    download.addEventListener('click', function () {
      var name = fileOf(select.value);
      var bytes = o.read(name);
      if (!bytes) return;
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    });
    upload.addEventListener('click', function () { picker.click(); });
    picker.addEventListener('change', function () {
      var file = picker.files && picker.files[0];
      picker.value = '';
      if (!file) return;
      // A file far too large is refused before it is read.
      var read = file.size > 65536 ? Promise.resolve(null) : file.arrayBuffer();
      read.then(function (buffer) {
        var bytes = buffer ? new Uint8Array(buffer) : null;
        if (!check(bytes)) {
          status.textContent = text('badFile');
          return null;
        }
        return o.write(fileOf(select.value), bytes).then(function (problem) {
          status.textContent = problem ? text('importFailed') + problem : text('imported');
          fill();
        });
      }, function (error) {
        status.textContent = text('importFailed') + error;
      });
    });
    done.addEventListener('click', o.close);
    fill();
  }

  return { show: show, check: check, fileOf: fileOf };
})();
