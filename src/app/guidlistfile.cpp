#include "guidlistfile.h"

#include "guidlistmodel.h"
#include "listoutput.h"

void WriteGuidListFile(const TGuidListModel &list, const QString &fileName, bool selectedOnly)
{
    // Pieces of about 512 KiB of text: the write calls cost little per line,
    // and memory stays flat for any length of list.
    constexpr qsizetype PieceChars = 256 * 1024;
    TTextFileSaver file(fileName);
    file.Open();
    list.WriteRenderedText(selectedOnly, QStringLiteral("\r\n"), PieceChars,
                           [&file](QStringView piece) { file.Write(piece); });
    file.Commit();
}
