// The file names of the roster workbooks and the delivery of a finished
// workbook: written whole or not at all, opened, and a failed opening told
// on the screen that asked while it is shown.
#include "legacy/roster/bericht/bericht_ausgabe.h"

#include "temp_folder.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "time/date_time.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::roster::bericht {
namespace ausgabe_test {

using day_document::DayData;
using day_document::ShiftSpecificData;

QString q(const char* text) { return QString::fromUtf8(text); }

const DateTime kJetzt = DateTime::local(2026, 3, 5, 14, 7, 9);

TEST(BerichtDateiname, name_parts_are_cleaned)
{
    const struct Fall {
        const char* name;
        QString roh;
        const char* sauber;
    } faelle[] = {
        {"colon and slash", q("ACME: Bahn/Nord"), "ACME_ Bahn_Nord"},
        {"line break and double blanks", q("Maschen\n  Rbf"), "Maschen Rbf"},
        {"blanks and a tab only", q("  \t "), "Unbekannt"},
        {"empty", QString(), "Unbekannt"},
        {"every refused character", q("a<b>c:d\"e/f\\g|h?i*j"), "a_b_c_d_e_f_g_h_i_j"},
        {"delete and other control characters", q("x\x7fy\x01z"), "x y z"},
        {"inner blanks kept, outer trimmed", q("  Süd Ost  "), "Süd Ost"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(ausgabe::sauber(fall.roh), q(fall.sauber));
    }
}

TEST(BerichtDateiname, daily_name_takes_the_first_shift_with_content)
{
    ShiftSpecificData leer;
    ShiftSpecificData erste;
    erste.evuCustomer = q("ACME: Bahn/Nord");
    erste.startTime = DateTime::local(2026, 3, 5, 6);
    ShiftSpecificData zweite;
    zweite.evuCustomer = q("Andere");
    zweite.locationName = q("Seelze");
    zweite.startTime = DateTime::local(2026, 3, 5, 14);
    DayData tag(DayData::Args{.initialShifts = {leer, erste, zweite}});
    tag.locationName = q("Maschen\n  Rbf");
    EXPECT_EQ(dateinameTag(QDate(2026, 3, 5), &tag, kJetzt),
              q("Tagesbericht vom 05.03.2026 - ACME_ Bahn_Nord - Maschen Rbf_140709.xlsx"))
        << "customer of the first shift with content, the day's place where the shift has none";

    const DayData ohne;
    EXPECT_EQ(dateinameTag(QDate(2026, 3, 5), &ohne, kJetzt),
              q("Tagesbericht vom 05.03.2026 - Unbekannt - Unbekannt_140709.xlsx"));
    EXPECT_EQ(dateinameTag(QDate(2026, 3, 5), nullptr, kJetzt),
              q("Tagesbericht vom 05.03.2026 - Unbekannt - Unbekannt_140709.xlsx"));
}

TEST(BerichtDateiname, weekly_name)
{
    EXPECT_EQ(dateinameWoche(QDate(2026, 3, 2), kJetzt), q("Wochenbericht ab 02.03.2026_140709.xlsx"));
}

// --- delivery ---------------------------------------------------------------------

struct Aufzeichnung {
    QStringList geoeffnet;
    QStringList meldungen;
};

BerichtAusgabe umgebungIn(const QString& ordner, Aufzeichnung& a, std::optional<QString> oeffnenFehler = {})
{
    BerichtAusgabe u;
    u.ordner = [ordner] { return ordner; };
    u.oeffnen = [&a, oeffnenFehler](const QString& pfad) {
        a.geoeffnet << pfad;
        return oeffnenFehler;
    };
    u.melden = [&a](QWidget*, const QString& text) { a.meldungen << text; };
    return u;
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BerichtAusgabe, writes_replaces_and_opens)
{
    veyl::testing::TempFolder ordner;
    Aufzeichnung a;
    QWidget bildschirm;
    bildschirm.show();
    const QString name = dateinameWoche(QDate(2026, 3, 2), kJetzt);
    const QString pfad = berichtAusgeben(&bildschirm, QByteArray("erste"), name, umgebungIn(ordner.path(), a));
    EXPECT_EQ(pfad, QDir(ordner.path()).filePath(name));
    EXPECT_EQ(inhalt(pfad), QByteArray("erste"));
    EXPECT_EQ(a.geoeffnet, QStringList{pfad});
    EXPECT_TRUE(a.meldungen.isEmpty());

    // The same name within the same second: the later report replaces the earlier.
    berichtAusgeben(&bildschirm, QByteArray("zweite"), name, umgebungIn(ordner.path(), a));
    EXPECT_EQ(inhalt(pfad), QByteArray("zweite"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name})
        << "no temporary file is left beside the report";
}

TEST(BerichtAusgabe, a_failed_opening_keeps_the_file_and_tells_only_a_shown_screen)
{
    veyl::testing::TempFolder ordner;
    const QString name = q("Wochenbericht ab 02.03.2026_140709.xlsx");
    {
        Aufzeichnung a;
        QWidget bildschirm;
        bildschirm.show();
        const QString pfad = berichtAusgeben(&bildschirm, QByteArray("x"), name,
                                             umgebungIn(ordner.path(), a, q("Kein Programm für .xlsx")));
        EXPECT_TRUE(QFile::exists(pfad));
        EXPECT_EQ(a.meldungen,
                  QStringList{q("Datei erstellt, konnte aber nicht geöffnet werden: Kein Programm für .xlsx")});
    }
    {
        Aufzeichnung a;
        QWidget verborgen; // the screen that asked is no longer shown
        berichtAusgeben(&verborgen, QByteArray("x"), name, umgebungIn(ordner.path(), a, q("nein")));
        EXPECT_TRUE(a.meldungen.isEmpty());
        berichtAusgeben(nullptr, QByteArray("x"), name, umgebungIn(ordner.path(), a, q("nein")));
        EXPECT_TRUE(a.meldungen.isEmpty());
    }
}

TEST(BerichtAusgabe, a_failed_write_throws_and_opens_nothing)
{
    veyl::testing::TempFolder ordner;
    Aufzeichnung a;
    const QString name = q("Wochenbericht ab 02.03.2026_140709.xlsx");
    EXPECT_ANY_THROW(berichtAusgeben(nullptr, QByteArray("x"), name,
                                     umgebungIn(ordner.file(q("fehlt/gar/nicht")), a)));
    EXPECT_TRUE(a.geoeffnet.isEmpty()) << "nothing is opened after a failed write";
}

} // namespace ausgabe_test
} // namespace veyl::legacy::roster::bericht
