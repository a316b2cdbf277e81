// The runtime's German error messages.
#include "rt/runtime.h"

namespace rt {

std::string ErrorText(ErrorCode code) {
  switch (code) {
    case ErrorCode::kIllegalCall: return "Unzulaessiger Funktionsaufruf";
    case ErrorCode::kOutOfMemory: return "Nicht genuegend Speicher";
    case ErrorCode::kBadFileNumber: return "Ungueltige Dateinummer";
    case ErrorCode::kFileNotFound: return "Datei nicht gefunden";
    case ErrorCode::kBadFileMode: return "Falscher Dateimodus";
    case ErrorCode::kFileAlreadyOpen: return "Datei bereits geoeffnet";
    case ErrorCode::kDeviceIo: return "Geraete-E/A-Fehler";
    case ErrorCode::kDiskFull: return "Datentraeger voll";
    case ErrorCode::kInputPastEnd: return "Eingabe nach Dateiende";
    case ErrorCode::kBadFileName: return "Ungueltiger Dateiname";
    case ErrorCode::kTooManyFiles: return "Zu viele Dateien";
    case ErrorCode::kPermissionDenied: return "Zugriff verweigert";
    case ErrorCode::kPathNotFound: return "Pfad nicht gefunden";
  }
  return "Unbekannter Fehler";
}

}  // namespace rt
