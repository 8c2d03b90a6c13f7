#pragma once

// Development changes of the global progress: everything opened, completed and read, or
// everything closed again but the prologue. The player name, the read-text bits and the records
// of downloaded archives stay; both write "glb".
class ProgressDebug {
public:
    // False when "glb" could not be written (the records in memory are changed all the same).
    static bool DebugAll();
    static bool DebugClr();
};
