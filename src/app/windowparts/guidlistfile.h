#pragma once
// The text file a GUID list is saved to: "Save all GUIDs...", "Save
// selected GUIDs..." and the unattended output file write the same bytes.

#include <QString>

class TGuidSession;

// Writes the session's save text for every row (or every selected row) of
// the list, rendering and writing a piece at a time. Raises TFileError naming
// the file, with the system's reason; an earlier file of that name then stays
// as it was.
void WriteGuidListFile(const TGuidSession &session, const QString &fileName, bool selectedOnly);
