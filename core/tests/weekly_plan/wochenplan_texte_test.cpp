// The weekly plan's date texts and the list of protected day contents.
#include "roster_admin/wochenplan_texte.h"

#include <QSet>

#include <gtest/gtest.h>

namespace veyl::roster_admin::wochenplan_texte_test {
namespace {

TEST(WochenplanTexteTest, day_texts)
{
    struct Fall {
        QDate datum;
        const char* text;
        const char* kurz;
    };
    const Fall faelle[] = {
        {QDate(2025, 1, 6), "Mo 06.01.2025", "06.01."},
        {QDate(2026, 3, 1), "So 01.03.2026", "01.03."},
        {QDate(2025, 12, 31), "Mi 31.12.2025", "31.12."},
        {QDate(2024, 2, 29), "Do 29.02.2024", "29.02."},
        {QDate(2026, 10, 24), "Sa 24.10.2026", "24.10."},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(tagText(fall.datum), QString::fromUtf8(fall.text)) << fall.text;
        EXPECT_EQ(tagKurz(fall.datum), QString::fromUtf8(fall.kurz)) << fall.text;
    }
    EXPECT_EQ(tagText(QDate()), QString());
}

TEST(WochenplanTexteTest, protected_content_in_fixed_order)
{
    using S = Schutzart;
    struct Fall {
        QList<Schutzart> arten;
        const char* text;
    };
    const Fall faelle[] = {
        {{S::pausen, S::istZeiten, S::auslagen}, "Ist-Zeiten, Pausen und Auslagen"},
        {{S::vma}, "VMA"},
        {{}, ""},
        {{S::quittung, S::zugfahrten}, "Zugfahrten und Quittung des Mitarbeiters"},
        {{S::pausen, S::pausen, S::istZeiten}, "Ist-Zeiten und Pausen"},
        {{S::unbekannt, S::wartezeiten, S::reisen, S::lokuebernahme},
         "Warte- und Standzeiten, Lokübernahme, Reisen (Gastfahrt, An-/Abreise) und weitere Angaben"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(schutzListe(fall.arten), QString::fromUtf8(fall.text)) << fall.text;

    // Every kind has its own label.
    QSet<QString> namen;
    for (int i = 0; i <= int(Schutzart::unbekannt); ++i)
        namen.insert(schutzName(Schutzart(i)));
    EXPECT_EQ(namen.size(), 17);
    EXPECT_FALSE(namen.contains(QString()));
}

} // namespace
} // namespace veyl::roster_admin::wochenplan_texte_test
