/*
 * Opens a file saver, streams the session's save text into it piece by piece, then commits it.
 */
#include "guidlistfile.h"

#include "guidsession.h"
#include "listoutput.h"

void WriteGuidListFile(const TGuidSession &session, const QString &fileName, bool selectedOnly)
{
    TTextFileSaver file(fileName);
    file.Open();
    session.WriteSaveText(selectedOnly, [&file](QStringView piece) { file.Write(piece); });
    file.Commit();
}
