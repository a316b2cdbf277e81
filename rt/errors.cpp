// The runtime's error messages: German, in the edition's language where it has its own.
#include "rt/catalogue.h"
#include "rt/runtime.h"

namespace rt {

// Picks the German message for an error code and passes it through Tr() at each call, so the
// language follows the catalogue loaded at that moment. The literals double as lookup keys:
// rewording one here loses its translation until the catalogue carries the new text. A value
// without a case gets "Unbekannter Fehler".
std::string ErrorText(ErrorCode code) {
  switch (code) {
    case ErrorCode::kIllegalCall: return Tr("Unzulaessiger Funktionsaufruf");
    case ErrorCode::kOutOfMemory: return Tr("Nicht genuegend Speicher");
    case ErrorCode::kBadFileNumber: return Tr("Ungueltige Dateinummer");
    case ErrorCode::kFileNotFound: return Tr("Datei nicht gefunden");
    case ErrorCode::kBadFileMode: return Tr("Falscher Dateimodus");
    case ErrorCode::kFileAlreadyOpen: return Tr("Datei bereits geoeffnet");
    case ErrorCode::kDeviceIo: return Tr("Geraete-E/A-Fehler");
    case ErrorCode::kDiskFull: return Tr("Datentraeger voll");
    case ErrorCode::kInputPastEnd: return Tr("Eingabe nach Dateiende");
    case ErrorCode::kBadFileName: return Tr("Ungueltiger Dateiname");
    case ErrorCode::kTooManyFiles: return Tr("Zu viele Dateien");
    case ErrorCode::kPermissionDenied: return Tr("Zugriff verweigert");
    case ErrorCode::kPathNotFound: return Tr("Pfad nicht gefunden");
  }
  return Tr("Unbekannter Fehler");
}

}  // namespace rt
