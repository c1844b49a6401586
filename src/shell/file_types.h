// Makes sure that Windows opens and prints the program's documents with it.
//
// The program writes no registry value itself. When something is missing it writes a script for the registry editor
// and runs that; it looks at all only after it has moved to another folder, or when a marker key asks for it.
#pragma once

/// `folder` is the program's, with its last backslash. False when the script was needed and could not be written.
bool FregRegisterFileTypes(const char* folder);
