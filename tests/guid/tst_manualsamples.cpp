// The manual's format table shows, for the sample GUID, exactly what the
// formatter gives, and its links lead somewhere: the manual cannot drift
// from the program unnoticed.

#include "formatguidtext.h"
#include "guid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "treepath.h"

namespace {

QString ReadManual()
{
    // A missing or unreadable index.html yields an empty string, which initTestCase turns into a
    // failure naming the path.
    QFile file(TreePath(QUORVALE_MANUAL_DIR) + QStringLiteral("/index.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The few entities the manual uses in code samples.
QString DecodeEntities(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // &amp; goes last. Replacing it first would turn &amp;lt; into &lt; and then into <, decoding
    // twice.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

class TestManualSamples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFormatHasItsOutput();
    void linksLeadSomewhere();

private:
    QString m_manual;
};

void TestManualSamples::initTestCase()
{
    m_manual = ReadManual();
    QVERIFY2(!m_manual.isEmpty(), qPrintable(TreePath(QUORVALE_MANUAL_DIR) + QStringLiteral("/index.html")));
}

void TestManualSamples::everyFormatHasItsOutput()
{
    // Captures N and the text of each <code data-format="N"> sample. [^<]* stops at any nested
    // tag, and the text is entity-decoded before it is compared with the formatter's output for
    // the sample GUID.
    static const QRegularExpression sample(QStringLiteral(R"re(<code data-format="(\d+)">([^<]*)</code>)re"));
    QSet<int> seen;
    for (const QRegularExpressionMatch &match : sample.globalMatch(m_manual)) {
        const int index = match.captured(1).toInt();
        const QString expected =
            FormatGuidText(QString::fromUtf16(SampleGuidText), index, false, false, {}, {});
        QCOMPARE(DecodeEntities(match.captured(2)), expected);
        seen.insert(index);
    }
    // Distinct indices are counted against GuidFormatCount, so a format missing from the manual
    // fails; a repeated index counts once.
    QCOMPARE(seen.size(), GuidFormatCount);
}

void TestManualSamples::linksLeadSomewhere()
{
    static const QRegularExpression id(QStringLiteral(R"re( id="([^"]+)")re"));
    static const QRegularExpression link(QStringLiteral(R"re(\b(?:href|src)="([^"]+)")re"));
    QSet<QString> ids;
    for (const QRegularExpressionMatch &match : id.globalMatch(m_manual))
        ids.insert(match.captured(1));

    const QDir folder(TreePath(QUORVALE_MANUAL_DIR));
    int links = 0;
    for (const QRegularExpressionMatch &match : link.globalMatch(m_manual)) {
        const QString target = match.captured(1);
        ++links;
        // A #fragment must name an id in the page. Any other non-web link must name a file
        // relative to the manual folder, with its own fragment cut off by section.
        if (target.startsWith(u'#'))
            QVERIFY2(ids.contains(target.mid(1)), qPrintable(target));
        else if (!target.startsWith(QLatin1String("https://")) &&
                 !target.startsWith(QLatin1String("http://")))
            QVERIFY2(QFileInfo::exists(folder.filePath(target.section(u'#', 0, 0))), qPrintable(target));
    }
    // Guards against the link pattern matching nothing, which would let every check pass
    // vacuously.
    QVERIFY(links > 10);
}

QTEST_GUILESS_MAIN(TestManualSamples)
#include "tst_manualsamples.moc"
