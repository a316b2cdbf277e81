#pragma once
// The part programs linked into ORVANE (natively and in the browser): EXEC finds the program
// file in the game directory as DOS would ("Daten00\FOLGA3.exe") and runs the program of that
// name from this table on the same machine (pc/exec.h). The part programs' own files stay
// programs of their own, started alone.

namespace hub {

// Enters FOLGA2 to FOLGA8 in the program's table of linked programs.
void LinkPartPrograms();

}  // namespace hub
