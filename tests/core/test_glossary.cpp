// The glossary reader: entry lines, continuation lines and the empty items between entries.
#include "core/glossary/Glossary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how glossary text becomes items and then entries. GlossaryItems puts an empty item before
// a line that starts an entry, unless it is the first; ReadGlossary gives such items for
// lmx-glos.txt in a folder, or no items and a problem text; GlossaryEntries joins the lines of an
// entry into one text and tells which items it came from. The file test rewrites one file in a
// temporary folder, so its steps depend on their order.
class TestGlossary : public QObject {
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void readsFileOrSaysWhy();
    void entriesAsRead();
};

void TestGlossary::items_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("first line never preceded")
        << QStringList{"     indented first", "Ace  the highest card"}
        << QStringList{"     indented first", "", "Ace  the highest card"};
    QTest::newRow("continuation lines")
        << QStringList{"Trump  a card of the", "     trump suit", "Void  no cards"}
        << QStringList{"Trump  a card of the", "     trump suit", "", "Void  no cards"};
    // The empty line stays an item of its own and King still gets its empty item, so two stand in
    // a row.
    QTest::newRow("empty line is a continuation")
        << QStringList{"Ace", "", "King"} << QStringList{"Ace", "", "", "King"};
    QTest::newRow("fewer than five spaces starts an entry")
        << QStringList{"Ace", "    Ruff"} << QStringList{"Ace", "", "    Ruff"};
    QTest::newRow("a tab starts an entry")
        << QStringList{"Ace", "\tRuff"} << QStringList{"Ace", "", "\tRuff"};
    // Three spaces before a word would start an entry; with nothing after them the line counts as
    // empty and gets no item before it.
    QTest::newRow("spaces only") << QStringList{"Ace", "   "} << QStringList{"Ace", "   "};
}

void TestGlossary::items() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, items);
    QCOMPARE(GlossaryItems(lines), items);
}

void TestGlossary::readsFileOrSaysWhy() {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    GlossaryList missing = ReadGlossary(folder);
    QVERIFY(missing.items.isEmpty());
    QVERIFY(missing.problem.contains(folder + "lmx-glos.txt"));

    QFile file(folder + "lmx-glos.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(ReadGlossary(folder).problem.contains("is empty"));

    // Saved as UTF-16, it is not shown as garbage: the reason and the fix are told.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The size is given because UTF-16 holds zero bytes that would end a plain string: 21
    // characters and the line end are 23 units, 46 bytes.
    file.write(QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>(u"Ace  the highest card\r\n"), 46));
    file.close();
    const GlossaryList wide = ReadGlossary(folder);
    QVERIFY(wide.items.isEmpty());
    QVERIFY2(wide.problem.contains("could not be read") && wide.problem.contains("UTF-16"),
             qPrintable(wide.problem));

    // WriteOnly empties the file first, so nothing of the UTF-16 text remains.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Ace  the highest card\r\n     of a suit\r\nBid  an offer\r\n");
    file.close();
    const GlossaryList read = ReadGlossary(folder);
    QVERIFY(read.problem.isEmpty());
    QCOMPARE(read.items,
             QStringList({"Ace  the highest card", "     of a suit", "", "Bid  an offer"}));
}

// One entry for each term with its explanation, the blank items in none.
void TestGlossary::entriesAsRead() {
    const QStringList items{"Ace  the highest card", "     of a suit", "", "", "Bid: a call",
                            "   ", "Trick: four cards"};
    const QList<GlossaryEntry> entries = GlossaryEntries(items);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].text, QString("Ace the highest card of a suit"));
    // Positions count the blank items too: Bid is item 4 and Trick item 6.
    QCOMPARE(entries[0].first, 0);
    QCOMPARE(entries[0].last, 1);
    QCOMPARE(entries[1].text, QString("Bid: a call"));
    QCOMPARE(entries[1].first, 4);
    QCOMPARE(entries[2].first, 6);
    QVERIFY(GlossaryEntries({"", " "}).isEmpty());
}

QTEST_APPLESS_MAIN(TestGlossary)
#include "test_glossary.moc"
