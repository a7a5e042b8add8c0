// The wagon-list exports: file names and writing, the gap report, the
// workbook limits, every document type with every action over a fake
// outside world, the export data of a stored list, and the national PDF
// and an e-mail draft made by the real writers.
#include "legacy/wagon_list_pro/wagenlisten_export.h"

#include "legacy/wagon_list_pro/international_export_options.h"
#include "legacy/wagon_list_pro/meldezettel_pdf_service.h"
#include "legacy/wagon_list_pro/nxb_export_dialog.h"
#include "legacy/wagon_list_pro/unified_wagon_list.h"
#include "legacy/wagon_list_pro/wagon_list_email_service.h"
#include "legacy/wagon_list_pro/wagon_pdf_service.h"

#include "../../../../docs/tests/page/pdf_read_back.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/paper_presenter.h"
#include "legacy/compat/protokoll_kopf.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "errors/errors.h"
#include "page/veyl_page_document.h"
#include "sheet/wagon_list_sheet.h"

#include "thema_test_support.h"

#include "components/veyl_confirm.h"

#include "case_name.h"
#include "run_task.h"
#include "temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;

namespace wagenlisten_export_cases {

using veyl::testing::PrintTo;
using veyl::directory::MailingList;

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// A wagon whose braked weight the document computes from its mass
// (automatic load braking up to 60 t).
VeylMap wagen(int i, double listeBremsgewicht = 0)
{
    VeylMap w{
        {q("Wagennummer"), QString::number(31806652000LL + i)},
        {q("Gattung"), q("Sgns")},
        {q("Leergewicht"), 20.5},
        {q("Gewicht Ladung"), 30.0},
        {q("LüP"), 19.74},
        {q("Achsen"), 4},
        {q("AutomLastabbremsung"), true},
        {q("Bremsgewicht (beladen)"), 60.0},
        {q("Bremsklotz"), q("K")},
    };
    if (listeBremsgewicht > 0)
        w.insert(q("Bremsgewicht (berechnet)"), listeBremsgewicht);
    return w;
}

WagenlistenExportDaten liste(int anzahl)
{
    WagenlistenExportDaten d;
    for (int i = 0; i < anzahl; ++i)
        d.wagen << wagen(i);
    d.zugnummer = q(" 47110 ");
    d.datum = q("15.03.2026");
    d.zugfuehrer = q("Anna Berg");
    d.von = q("Maschen Rbf");
    d.nach = q("Basel Bad Rbf");
    d.kurzVon = q("AMAS");
    d.kurzNach = q("RBB");
    d.ersteller = q("Jan Kaste");
    d.evuName = q("Rail Cargo");
    return d;
}

const QDateTime kJetzt(QDate(2026, 3, 15), QTime(14, 5, 9));

// --- file names and writing ----------------------------------------------------

struct NameFall {
    const char* name;
    const char* papier;
    const char* endung;
    const char* datei;
};

const NameFall kNamen[] = {
    {"stamp_after_the_name", "Wagenliste_47110_20260315", ".pdf", "Wagenliste_47110_20260315_15.03.2026_14-05-09.pdf"},
    {"colon_and_slash_become_underscores", "Zug 4:7/1", ".xlsx", "Zug 4_7_1_15.03.2026_14-05-09.xlsx"},
    {"every_reserved_character", "a\\b*c?d\"e<f>g|h", ".pdf", "a_b_c_d_e_f_g_h_15.03.2026_14-05-09.pdf"},
    {"control_characters_and_two_points", "x\ny..z", ".pdf", "x_y__z_15.03.2026_14-05-09.pdf"},
};

class ExportDateiName : public ::testing::TestWithParam<NameFall> {};

TEST_P(ExportDateiName, name_stamp_and_extension_make_one_safe_file_name)
{
    ExportPapier papier;
    papier.name = q(GetParam().papier);
    papier.endung = q(GetParam().endung);
    EXPECT_EQ(WagenlistenExport::dateiName(papier, kJetzt), q(GetParam().datei));
}

INSTANTIATE_TEST_SUITE_P(Namen, ExportDateiName, ::testing::ValuesIn(kNamen), veyl::testing::RowName());

TEST(ExportAlsDatei, writes_into_the_folder_replaces_the_same_second_and_leaves_nothing_else)
{
    veyl::testing::TempFolder folder;
    WagenlistenExport::Umgebung u;
    u.ablage = [&folder] { return folder.path(); };
    u.jetzt = [] { return kJetzt; };
    WagenlistenExport exporter(u);
    ExportPapier papier{QByteArray("erste"), q("Wagenliste_47110_20260315"), q(".pdf"), {}};
    const QString pfad = exporter.alsDatei(papier);
    EXPECT_EQ(pfad, QDir(folder.path()).filePath(q("Wagenliste_47110_20260315_15.03.2026_14-05-09.pdf")));
    papier.bytes = "zweite";
    EXPECT_EQ(exporter.alsDatei(papier), pfad);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), QByteArray("zweite"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(pfad).fileName()});
}

TEST(ExportAlsDatei, an_unusable_folder_fails_and_leaves_no_file)
{
    veyl::testing::TempFolder folder;
    const QString keinOrdner = folder.file(q("datei"));
    {
        QFile f(keinOrdner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    WagenlistenExport::Umgebung u;
    u.ablage = [&keinOrdner] { return keinOrdner; };
    u.jetzt = [] { return kJetzt; };
    WagenlistenExport exporter(u);
    EXPECT_ANY_THROW(exporter.alsDatei(ExportPapier{QByteArray("x"), q("W"), q(".pdf"), {}}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{q("datei")});
}

// Old documents and drafts leave the temporary folder at start; links,
// folders, other files and newer documents stay.
TEST(ExportAlsDatei, stale_documents_and_drafts_go_and_nothing_else)
{
    veyl::testing::TempFolder folder;
    veyl::testing::TempFolder draussen;
    const QDateTime jetzt = QDateTime::currentDateTime();
    const auto datei = [](const QString& pfad, const QDateTime& geaendert) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(geaendert, QFileDevice::FileModificationTime));
    };
    const QDateTime alt = jetzt.addDays(-8);
    datei(folder.file(q("Wagenliste_47110_20260315_15.03.2026_14-05-09.pdf")), alt);
    datei(folder.file(q("Wagenliste_47110_20260315_nxb_15.03.2026_14-05-09.xlsx")), alt);
    datei(folder.file(q("Entwurf_1700000000000.eml")), alt);
    datei(folder.file(q("Wagenliste_1_16.03.2026_10-00-00.pdf")), jetzt.addDays(-1));
    datei(folder.file(q("notiz.pdf")), alt);
    datei(folder.file(q("Entwurf_x.eml")), alt);
    datei(draussen.file(q("fremd.pdf")), alt);
    ASSERT_TRUE(QFile::link(draussen.file(q("fremd.pdf")), folder.file(q("Link_01.01.2026_00-00-00.pdf"))));
    ASSERT_TRUE(QDir().mkpath(folder.file(q("Ordner_01.01.2026_00-00-00.pdf"))));

    EXPECT_EQ(compat::removeStaleTemporaryDocuments(folder.path(), jetzt.addDays(-7)), 3);
    QStringList bleibt = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    bleibt.sort();
    EXPECT_EQ(bleibt, (QStringList{q("Entwurf_x.eml"), q("Link_01.01.2026_00-00-00.pdf"),
                                   q("Ordner_01.01.2026_00-00-00.pdf"), q("Wagenliste_1_16.03.2026_10-00-00.pdf"),
                                   q("notiz.pdf")}));
    EXPECT_TRUE(QFile::exists(draussen.file(q("fremd.pdf"))));
    EXPECT_EQ(compat::removeStaleTemporaryDocuments(folder.file(q("gibt_es_nicht")), jetzt), 0);
}

// --- gap report ------------------------------------------------------------------

ProZug zugMitAbweichungen(int anzahl)
{
    ProZug zug;
    for (int i = 0; i < anzahl; ++i)
        zug.abweichungen << ProAbweichung{i + 1, QString(), 24.4, 24.5 + i};
    return zug;
}

TEST(ExportLuecken, five_differences_give_three_lines_and_the_rest_counted)
{
    const QStringList zeilen = WagenlistenExport::lueckenZeilen(zugMitAbweichungen(5));
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], q("Wagen 1: Bremsgewicht laut Liste 24,4 t, im Dokument 24,5 t."));
    EXPECT_EQ(zeilen[2], q("Wagen 3: Bremsgewicht laut Liste 24,4 t, im Dokument 26,5 t."));
    EXPECT_EQ(zeilen[3], q("... und 2 weitere Wagen."));
    EXPECT_EQ(WagenlistenExport::lueckenZeilen(zugMitAbweichungen(3)).size(), 3) << "exactly three: no summary";
    EXPECT_TRUE(WagenlistenExport::lueckenZeilen(ProZug{}).isEmpty());
}

TEST(ExportLuecken, unreadable_rows_come_first_and_a_missing_or_zero_value_reads_as_such)
{
    ProZug zug;
    zug.unlesbareZeilen = {2, 5};
    zug.abweichungen << ProAbweichung{3, QString(), 0, std::nullopt} << ProAbweichung{4, QString(), 18, 0.0};
    EXPECT_EQ(WagenlistenExport::lueckenZeilen(zug),
              (QStringList{q("Wagen 2, 5: Wagennummer nicht lesbar - fehlt im Dokument."),
                           q("Wagen 3: Bremsgewicht laut Liste  t, im Dokument leer (Bremsanschriften fehlen)."),
                           q("Wagen 4: Bremsgewicht laut Liste 18,0 t, im Dokument  t.")}));
}

// --- the workbook forms' limits, with the real writers ----------------------------

TEST(ExportMappen, sixty_wagons_leave_seven_out_of_the_first_form_and_five_out_of_the_second)
{
    const WagenlistenExportDaten daten = liste(60);
    ExportChoice choice;
    const TarvekMappe tarvek = WagenlistenExport::tarvekMappe(AvvKatalog{}, daten, choice);
    EXPECT_EQ(tarvek.nichtEingetragen, 7);
    EXPECT_EQ(tarvek.papier.dateiname(), q("Wagenliste_47110_20260315.xlsx"));
    const NxbMappe nxb = WagenlistenExport::nxbMappe(NxbExportOptions{}, daten, choice);
    EXPECT_EQ(nxb.nichtEingetragen, 5);
    EXPECT_EQ(nxb.papier.dateiname(), q("Wagenliste_47110_20260315_nxb.xlsx"));
    const QStringList fehlend = WagenlistenExport::fehlendeWagen(tarvek.papier.zug, 53);
    ASSERT_EQ(fehlend.size(), 7);
    EXPECT_TRUE(fehlend.first().startsWith(q("54 "))) << fehlend.first().toStdString();
    EXPECT_TRUE(WagenlistenExport::fehlendeWagen(tarvek.papier.zug, 60).isEmpty());
}

// --- every type and action over a fake outside world ------------------------------

class FakePresenter : public compat::VeylPaperPresenter {
public:
    bool druckt = false;
    QStringList gezeigt;
    QStringList geteilt;
    QCoro::Task<bool> present(QByteArray, QString name) override
    {
        gezeigt << name;
        co_return druckt;
    }
    QCoro::Task<bool> shareFile(QByteArray, QString name) override
    {
        geteilt << name;
        co_return true;
    }
};

struct Mail {
    QString pfad;
    TrainInfoForEmail info;
    QString evu;
    QStringList weitere;
};

class ExportAblauf : public ::testing::Test {
protected:
    WagenlistenExport& exporter()
    {
        if (m_exporter)
            return *m_exporter;
        WagenlistenExport::Umgebung u;
        u.jetzt = [] { return kJetzt; };
        u.ablage = [this] { return folder.path(); };
        u.presenter = [this]() -> compat::VeylPaperPresenter* { return mitPresenter ? &presenter : nullptr; };
        u.oeffnen = [this](const QString& pfad) {
            geoeffnet << pfad;
            return oeffnenGelingt;
        };
        u.melden = [this](QWidget*, const QString& text, std::optional<QColor> farbe, std::chrono::milliseconds d) {
            meldungen << text;
            farben << farbe;
            dauern << d;
            ablauf << q("meldung");
        };
        u.avvSchadcodes = [this]() -> QCoro::Task<QList<VeylMap>> {
            if (avvFehler)
                throw StateError(q("offline"));
            co_return QList<VeylMap>{VeylMap{{q("Schadcode"), q(" 6.3 ")}, {q("Schaden"), q("Puffer")}}};
        };
        u.internationalerDialog = [this](QPointer<QWidget>, bool, bool, QString evu,
                                         QString ersteller) -> QCoro::Task<std::optional<InternationalExportOptions>> {
            dialogAufrufe << evu + q("|") + ersteller;
            co_return dialogDetails;
        };
        u.nxbDialog = [this](QPointer<QWidget>, int anzahl, QString, QStringList nummern)
            -> QCoro::Task<std::optional<NxbExportOptions>> {
            dialogAufrufe << QString::number(anzahl) + q("|") + QString::number(nummern.size());
            co_return nxbAntwort;
        };
        u.bestaetigen = [this](QWidget*, QString, QString text) -> QCoro::Task<bool> {
            fragen << text;
            ablauf << q("frage");
            co_return bestaetigt;
        };
        u.mail = [this](QWidget*, QString pfad, TrainInfoForEmail info, QString evu,
                        QStringList weitere) -> QCoro::Task<void> {
            mails << Mail{pfad, info, evu, weitere};
            ablauf << q("mail");
            co_return;
        };
        u.meldezettelSchreiben = [this](const MeldezettelPdfData& m, MeldezettelPdfUmfang umfang) {
            umfaenge << umfang;
            std::optional<QString> pfad;
            if (!(umfang.includeBremszettel && bremszettelFehlt))
                pfad = folder.file(MeldezettelPdfService::dateiname(m, umfang.includeMeldezettel));
            return pfad;
        };
        u.schreiber.national = [this](WagenlistenExportDaten daten, bool kurz,
                                      NationalePdfOptionen optionen) -> QCoro::Task<ExportPapier> {
            nationalDaten = daten;
            nationalKurz = kurz;
            nationalOptionen = optionen;
            if (schreiberFehler)
                throw StateError(q("Schrift fehlt"));
            co_return papier(q(".pdf"));
        };
        u.schreiber.bremszettel = [this](InternationalExportOptions, WagenlistenExportDaten) {
            if (schreiberFehler)
                throw StateError(q("Schrift fehlt"));
            ExportPapier p = papier(q(".pdf"));
            p.name = q("Bremszettel_47110_20260315_DE");
            return p;
        };
        u.schreiber.internationaleMappe = [this](InternationalExportOptions, WagenlistenExportDaten) {
            ExportPapier p = papier(q(".xlsx"));
            p.name = q("Wagenliste_international_47110");
            return p;
        };
        u.schreiber.tarvek = [this](AvvKatalog katalog, WagenlistenExportDaten daten, ExportChoice) {
            if (schreiberFehler)
                throw StateError(q("Vorlage fehlt"));
            avvGesehen = katalog.texte;
            TarvekMappe m;
            m.papier = papier(q(".xlsx"));
            m.papier.zug = ProWagonMapper::zug(daten.alsProListe(daten.wagen));
            m.papier.zug.unlesbareZeilen = luecken;
            m.nichtEingetragen = std::max(0, int(daten.wagen.size()) - 53);
            m.schadwagenUebrig = schadwagenUebrig;
            return m;
        };
        u.schreiber.nxb = [this](NxbExportOptions, WagenlistenExportDaten daten, ExportChoice) {
            NxbMappe m;
            m.papier = papier(q(".xlsx"));
            m.papier.name += q("_nxb");
            m.nichtEingetragen = std::max(0, int(daten.wagen.size()) - 55);
            return m;
        };
        m_exporter = std::make_unique<WagenlistenExport>(u);
        return *m_exporter;
    }

    ExportPapier papier(const QString& endung)
    {
        ExportPapier p;
        p.bytes = "%PDF-fake";
        p.name = q("Wagenliste_47110_20260315");
        p.endung = endung;
        p.zug.unlesbareZeilen = luecken;
        return p;
    }

    void ausfuehren(ExportChoice choice, WagenlistenExportDaten daten = liste(3))
    {
        choice.bemerkung = choice.bemerkung.trimmed();
        veyl::testing::runTask(exporter().ausfuehren(
            &page, std::move(daten), []() -> QCoro::Task<QString> { co_return q("Muster Cargo"); },
            [this](const MeldezettelPdfData& m, const QString& stellung) {
                MeldezettelPdfData r = m;
                r.zugnummer = q("angereichert ") + stellung;
                return r;
            },
            [this](bool b) { beschaeftigt << b; }, choice, [this](VeylMap extra) { extras << extra; }));
    }

    QStringList dateien() const { return QDir(folder.path()).entryList(QDir::Files); }

    static ExportChoice wahl(ExportListType typ, ExportAction aktion)
    {
        ExportChoice c;
        c.listType = typ;
        c.action = aktion;
        return c;
    }

    veyl::testing::TempFolder folder;
    QWidget page;
    FakePresenter presenter;
    bool mitPresenter = true;
    bool oeffnenGelingt = true;
    bool schreiberFehler = false;
    bool avvFehler = false;
    bool bestaetigt = true;
    bool bremszettelFehlt = false;
    int schadwagenUebrig = 0;
    QList<int> luecken;
    std::optional<InternationalExportOptions> dialogDetails;
    std::optional<NxbExportOptions> nxbAntwort = NxbExportOptions{};

    QStringList meldungen;
    QList<std::optional<QColor>> farben;
    QList<std::chrono::milliseconds> dauern;
    QStringList ablauf;
    QStringList geoeffnet;
    QStringList dialogAufrufe;
    QStringList fragen;
    QList<Mail> mails;
    QList<MeldezettelPdfUmfang> umfaenge;
    QList<bool> beschaeftigt;
    QList<VeylMap> extras;
    QHash<QString, QString> avvGesehen;
    WagenlistenExportDaten nationalDaten;
    bool nationalKurz = false;
    NationalePdfOptionen nationalOptionen;

private:
    std::unique_ptr<WagenlistenExport> m_exporter;
};

TEST_F(ExportAblauf, a_list_without_wagons_says_so_and_starts_nothing)
{
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::preview), liste(0));
    EXPECT_EQ(meldungen, QStringList{q("Keine Wagen vorhanden.")});
    EXPECT_TRUE(beschaeftigt.isEmpty());
    EXPECT_TRUE(presenter.gezeigt.isEmpty());
}

TEST_F(ExportAblauf, national_preview_prints_through_the_presenter_or_opens_the_file)
{
    presenter.druckt = true;
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::preview));
    EXPECT_EQ(presenter.gezeigt, QStringList{q("Wagenliste_47110_20260315")});
    EXPECT_TRUE(dateien().isEmpty()) << "printed: no file";
    EXPECT_EQ(beschaeftigt, (QList<bool>{true, false}));

    presenter.druckt = false;
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::preview));
    EXPECT_EQ(dateien(), QStringList{q("Wagenliste_47110_20260315_15.03.2026_14-05-09.pdf")});
    EXPECT_EQ(geoeffnet.size(), 1);

    mitPresenter = false;
    oeffnenGelingt = false;
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::preview));
    EXPECT_EQ(geoeffnet.size(), 2);
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.last().startsWith(q("Datei erstellt, konnte aber nicht geöffnet werden: ")));
    EXPECT_EQ(farben.last(), WagenlistenExport::kWarnfarbe);
}

TEST_F(ExportAblauf, national_share_hands_the_file_name_to_the_presenter_or_opens_the_file)
{
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::share));
    EXPECT_EQ(presenter.geteilt, QStringList{q("Wagenliste_47110_20260315.pdf")});
    EXPECT_TRUE(dateien().isEmpty());
    mitPresenter = false;
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::share));
    EXPECT_EQ(dateien().size(), 1);
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(ExportAblauf, national_options_come_from_the_choice_and_the_brake_position_overrides_the_list)
{
    ExportChoice c = wahl(ExportListType::nationalPdf, ExportAction::share);
    c.shortGattung = true;
    c.calcFstbKn = true;
    c.isLandscape = false;
    c.bremsstellung = q(" G ");
    c.rundung = WagenlisteRundung{true, false};
    c.includeBremszettel = false;
    c.meldezettel = MeldezettelPdfData{};
    WagenlistenExportDaten daten = liste(3);
    daten.bemerkung = q("aus der Liste");
    ausfuehren(c, daten);
    EXPECT_EQ(nationalDaten.bremsstellung, q("G"));
    EXPECT_TRUE(nationalKurz);
    EXPECT_TRUE(nationalOptionen.fstbKnBerechnen);
    EXPECT_FALSE(nationalOptionen.querformat);
    EXPECT_EQ(nationalOptionen.rundung, (WagenlisteRundung{true, false}));
    EXPECT_EQ(nationalOptionen.bemerkung, q("aus der Liste")) << "an empty remark of the choice keeps the list's";
    ASSERT_TRUE(nationalOptionen.meldezettel) << "shared: the train preparation is inside the PDF";
    EXPECT_EQ(nationalOptionen.meldezettel->zugnummer, q("angereichert G"));
    EXPECT_FALSE(nationalOptionen.includeBremszettel);
    EXPECT_TRUE(umfaenge.isEmpty());
}

TEST_F(ExportAblauf, national_send_attaches_the_train_preparation_as_separate_files)
{
    ExportChoice c = wahl(ExportListType::nationalPdf, ExportAction::send);
    c.meldezettel = MeldezettelPdfData{};
    ausfuehren(c);
    EXPECT_FALSE(nationalOptionen.meldezettel) << "sent: no pages appended";
    ASSERT_EQ(umfaenge.size(), 2);
    EXPECT_FALSE(umfaenge[0].includeBremszettel);
    EXPECT_FALSE(umfaenge[1].includeMeldezettel);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].pfad,
              QDir(folder.path()).filePath(q("Wagenliste_47110_20260315_15.03.2026_14-05-09.pdf")));
    EXPECT_EQ(mails[0].weitere.size(), 2);
    EXPECT_EQ(mails[0].evu, q("Rail Cargo"));
    EXPECT_EQ(mails[0].info.trainNumber, q(" 47110 "));
    EXPECT_EQ(mails[0].info.departureStationCode, q("AMAS"));
    EXPECT_DOUBLE_EQ(mails[0].info.load, 90.0);
    EXPECT_EQ(mails[0].info.senderName, q("Jan Kaste"));
}

TEST_F(ExportAblauf, a_train_preparation_file_that_failed_is_named_before_the_draft_opens)
{
    bremszettelFehlt = true;
    ExportChoice c = wahl(ExportListType::nationalPdf, ExportAction::send);
    MeldezettelPdfData m;
    m.zugnummer = q("61");
    m.datum = q("07.03.2025");
    c.meldezettel = m;
    ausfuehren(c);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].weitere.size(), 1);
    EXPECT_EQ(ablauf, (QStringList{q("meldung"), q("mail")}));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(q("Nicht erstellt, fehlt in der E-Mail: Bremszettel_"))) << meldungen[0].toStdString();
}

TEST_F(ExportAblauf, a_failing_writer_reports_once_and_leaves_no_file)
{
    schreiberFehler = true;
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::send));
    EXPECT_EQ(meldungen, QStringList{q("Fehler bei der PDF-Erstellung.")});
    EXPECT_EQ(beschaeftigt, (QList<bool>{true, false}));
    EXPECT_TRUE(mails.isEmpty());
    EXPECT_TRUE(dateien().isEmpty());

    meldungen.clear();
    ausfuehren(wahl(ExportListType::excelTarvek, ExportAction::send));
    EXPECT_EQ(meldungen, QStringList{q("Fehler: Vorlage fehlt")});
    EXPECT_TRUE(dateien().isEmpty());

    meldungen.clear();
    farben.clear();
    ExportChoice c = wahl(ExportListType::international, ExportAction::share);
    c.internationalDetails = std::make_shared<InternationalExportOptions>();
    ausfuehren(c);
    EXPECT_EQ(meldungen, QStringList{q("Fehler beim Erstellen: Schrift fehlt")});
    EXPECT_EQ(farben, (QList<std::optional<QColor>>{WagenlistenExport::kFehlerfarbe}));
}

TEST_F(ExportAblauf, the_gap_report_comes_before_the_delivery_and_stays_ten_seconds)
{
    luecken = {2};
    ausfuehren(wahl(ExportListType::nationalPdf, ExportAction::send));
    EXPECT_EQ(ablauf, (QStringList{q("meldung"), q("mail")}));
    EXPECT_EQ(meldungen[0], q("Achtung:\nWagen 2: Wagennummer nicht lesbar - fehlt im Dokument."));
    EXPECT_EQ(dauern[0], std::chrono::seconds(10));
}

TEST_F(ExportAblauf, international_sends_by_sharing_and_previews_the_sheet_or_opens_the_workbook)
{
    auto details = std::make_shared<InternationalExportOptions>();
    ExportChoice c = wahl(ExportListType::international, ExportAction::send);
    c.internationalDetails = details;
    ausfuehren(c);
    EXPECT_TRUE(mails.isEmpty()) << "no e-mail path";
    EXPECT_EQ(presenter.geteilt, QStringList{q("Bremszettel_47110_20260315_DE.pdf")});
    EXPECT_EQ(extras.size(), 1);
    EXPECT_TRUE(dialogAufrufe.isEmpty()) << "details given: no dialog";

    c.action = ExportAction::preview;
    presenter.druckt = true;
    ausfuehren(c);
    EXPECT_EQ(presenter.gezeigt, QStringList{q("Bremszettel_47110_20260315_DE")});
    EXPECT_TRUE(dateien().isEmpty()) << "printed: no file";

    auto mappe = std::make_shared<InternationalExportOptions>();
    mappe->wagonListAsWorkbook = true;
    c.internationalDetails = mappe;
    ausfuehren(c);
    EXPECT_EQ(presenter.gezeigt.size(), 1) << "a workbook is never previewed";
    EXPECT_EQ(dateien(), QStringList{q("Wagenliste_international_47110_15.03.2026_14-05-09.xlsx")});
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(ExportAblauf, international_without_details_asks_and_a_cancelled_dialog_ends_quietly)
{
    ausfuehren(wahl(ExportListType::international, ExportAction::share));
    EXPECT_EQ(dialogAufrufe, QStringList{q("Muster Cargo|Jan Kaste")});
    EXPECT_TRUE(beschaeftigt.isEmpty());
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(presenter.geteilt.isEmpty());

    dialogDetails = InternationalExportOptions{};
    ausfuehren(wahl(ExportListType::international, ExportAction::share));
    EXPECT_EQ(presenter.geteilt.size(), 1);
}

TEST_F(ExportAblauf, first_customer_workbook_warns_in_order_and_asks_before_handing_out_an_incomplete_file)
{
    luecken = {61};
    schadwagenUebrig = 2;
    bestaetigt = false;
    ausfuehren(wahl(ExportListType::excelTarvek, ExportAction::send), liste(60));
    EXPECT_EQ(avvGesehen.value(q("6.3")), q("Puffer"));
    ASSERT_EQ(meldungen.size(), 3);
    EXPECT_EQ(meldungen[0],
              q("Achtung: 2 Schadwagen passen nicht in die Schadenstabelle des WU-Protokolls (max. 5)."));
    EXPECT_TRUE(meldungen[1].startsWith(q("Achtung:\nWagen 61")));
    EXPECT_EQ(meldungen[2], q("Achtung: 7 Wagen passen nicht auf das Formular (max. 53) und fehlen in der Datei."));
    EXPECT_EQ(dauern[2], std::chrono::seconds(8));
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen[0].count(QLatin1Char('\n')), 7) << fragen[0].toStdString();
    EXPECT_TRUE(fragen[0].contains(q("\n60 "))) << "the missing wagons are named";
    EXPECT_TRUE(mails.isEmpty()) << "declined: nothing sent";
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_EQ(beschaeftigt, (QList<bool>{true, false}));

    bestaetigt = true;
    ausfuehren(wahl(ExportListType::excelTarvek, ExportAction::send), liste(60));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].weitere.isEmpty());
}

TEST_F(ExportAblauf, first_customer_workbook_that_fits_is_opened_without_a_question)
{
    avvFehler = true;
    ausfuehren(wahl(ExportListType::excelTarvek, ExportAction::preview), liste(53));
    EXPECT_TRUE(avvGesehen.isEmpty()) << "an unreadable catalogue gives no texts";
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(dateien(), QStringList{q("Wagenliste_47110_20260315_15.03.2026_14-05-09.xlsx")});
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(ExportAblauf, second_customer_workbook_goes_through_its_dialog)
{
    nxbAntwort.reset();
    ausfuehren(wahl(ExportListType::excelNxb, ExportAction::send), liste(60));
    EXPECT_EQ(dialogAufrufe, QStringList{q("60|60")});
    EXPECT_TRUE(beschaeftigt.isEmpty()) << "cancelled before anything was built";
    EXPECT_TRUE(meldungen.isEmpty());

    nxbAntwort = NxbExportOptions{};
    ausfuehren(wahl(ExportListType::excelNxb, ExportAction::send), liste(60));
    EXPECT_EQ(meldungen,
              QStringList{q("Achtung: 5 Wagen passen nicht auf das nxb-Formular (max. 55) und fehlen in der Datei.")});
    EXPECT_TRUE(fragen.isEmpty()) << "the dialog already named the missing wagons";
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].pfad.endsWith(q("_nxb_15.03.2026_14-05-09.xlsx")));

    ausfuehren(wahl(ExportListType::excelNxb, ExportAction::share), liste(3));
    EXPECT_EQ(presenter.geteilt, QStringList{q("Wagenliste_47110_20260315_nxb.xlsx")});
}

// The question itself, over a shown window: the missing wagons are listed
// and cancelling hands nothing out.
TEST_F(ExportAblauf, the_question_before_an_incomplete_workbook_names_the_wagons)
{
    legacy::wagon_list_pro::testing::themeSetzen(false);
    exporter();
    WagenlistenExport::Umgebung u = exporter().umgebung();
    u.bestaetigen = nullptr;  // the program's own question
    u.schreiber = {};
    u.schreiber.tarvek = [](AvvKatalog, WagenlistenExportDaten daten, ExportChoice) {
        TarvekMappe m;
        m.papier.zug = ProWagonMapper::zug(daten.alsProListe(daten.wagen));
        m.papier.name = q("Wagenliste_47110_20260315");
        m.papier.endung = q(".xlsx");
        m.nichtEingetragen = 7;
        return m;
    };
    WagenlistenExport eigener(u);
    page.resize(480, 640);
    page.show();
    QCoro::Task<void> lauf = eigener.ausfuehren(&page, liste(60), {}, {}, {},
                                                wahl(ExportListType::excelTarvek, ExportAction::share));
    VeylConfirmDialog* frage = nullptr;
    ASSERT_TRUE(veyl::testing::waitUntil([&] {
        frage = page.window()->findChild<VeylConfirmDialog*>();
        if (!frage)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<VeylConfirmDialog*>(w); d && d->isVisible())
                    frage = d;
        return frage && frage->isVisible();
    }));
    QString text;
    for (const QLabel* label : frage->findChildren<QLabel*>())
        text += label->text() + u'\n';
    EXPECT_TRUE(text.contains(q("Wagen fehlen in der Datei"))) << text.toStdString();
    EXPECT_TRUE(text.contains(q("54  31 80 6652 053"))) << text.toStdString();
    EXPECT_TRUE(text.contains(q("60  31 80 6652 059"))) << text.toStdString();
    EXPECT_EQ(frage->confirmButton()->text(), q("Trotzdem ausgeben"));
    const QString ordner = q(VEYL_SCREENS_DIR);
    QDir().mkpath(ordner);
    EXPECT_TRUE(frage->grab().save(QDir(ordner).filePath(q("wagon_list_export_missing_wagons.png"))));
    frage->cancelButton()->click();
    veyl::testing::runTask(std::move(lauf));
    EXPECT_TRUE(presenter.geteilt.isEmpty());
    EXPECT_TRUE(dateien().isEmpty());
}

// --- data helpers ------------------------------------------------------------------

TEST(ExportDatenHilfen, a_stored_list_with_older_keys_and_its_cache)
{
    UnifiedWagonList gespeichert;
    gespeichert.header = VeylMap{{q("zugNr"), q("47110")}, {q("versandBhfHeader"), q("Maschen")},
                                 {q("bestimmungBhfHeader"), q("Basel")}};
    gespeichert.wagons = {wagen(1), VeylMap{{q("Sonstiges RID"), q("un 1203 Benzin")}}};
    gespeichert.extra = VeylMap{{q("cachedWagonDataForBraking"),
                                 VeylMap{{q("31806652001"), VeylMap{{q("Gattung"), q("Rns")}}}, {q("x"), 3}}}};
    WagenlistenExportDaten d = WagenlistenExport::ausGespeicherterListe(gespeichert, q("Erika"));
    EXPECT_EQ(d.zugnummer, q("47110"));
    EXPECT_EQ(d.von, q("Maschen"));
    EXPECT_EQ(d.nach, q("Basel"));
    EXPECT_EQ(d.bremsstellung, q("P")) << "missing gives P";
    EXPECT_TRUE(d.gefahrgut) << "upper-cased, \"UN \" is found";
    EXPECT_EQ(d.wagenCache.keys(), QStringList{q("31806652001")});
    EXPECT_EQ(d.ersteller, q("Erika"));
    EXPECT_EQ(d.wagen.size(), 2);

    gespeichert.header.insert(q("bremsstellung"), q("g"));
    gespeichert.header.insert(q("zugnummer"), q("5"));
    gespeichert.wagons = {VeylMap{{q("Sonstiges RID"), q("UN1203")}}};
    d = WagenlistenExport::ausGespeicherterListe(gespeichert, QString());
    EXPECT_EQ(d.bremsstellung, q("P")) << "only exactly G";
    EXPECT_EQ(d.zugnummer, q("5"));
    EXPECT_FALSE(d.gefahrgut);
}

TEST(ExportDatenHilfen, national_header_with_further_sections)
{
    WagenlistenExportDaten d = liste(1);
    d.weitereZugnummern = {q("47111"), q("47112")};
    d.weitereZugfuehrer = {q("Tf 2")};
    d.weitereVon = {q("Mannheim"), q("Karlsruhe")};
    d.gefahrgut = false;
    ProZug zug;
    zug.bremsstellung = rail::TimetableBrakePosition::g;
    const docs::WagonListSheetHeader k = WagenlistenExport::pdfKopf(d, zug, q("Bem"), kJetzt);
    ASSERT_EQ(k.sections.size(), 2u);
    EXPECT_EQ(k.sections[0].trainNumber, q("47111"));
    EXPECT_EQ(k.sections[0].from, q("Mannheim"));
    EXPECT_EQ(k.sections[0].to, q("Karlsruhe"));
    EXPECT_EQ(k.sections[1].trainManager, QString()) << "shorter driver list";
    EXPECT_EQ(k.sections[1].to, q("Basel Bad Rbf")) << "the last leg ends at the list's destination";
    EXPECT_EQ(k.destination, q("Mannheim")) << "the first leg ends where the first section starts";
    EXPECT_EQ(k.brakePosition, q("G"));
    EXPECT_FALSE(k.dangerousGoods.has_value()) << "absent, never no";
    EXPECT_EQ(k.printedAt, q("15.03.2026 14:05"));

    d.weitereZugnummern.clear();
    d.von.clear();
    d.nach.clear();
    const docs::WagonListSheetHeader einfach = WagenlistenExport::pdfKopf(d, ProZug{}, QString(), kJetzt);
    EXPECT_EQ(einfach.departure, q("AMAS"));
    EXPECT_EQ(einfach.destination, q("RBB"));
    EXPECT_EQ(einfach.brakePosition, q("P"));
}

TEST(ExportDatenHilfen, damage_code_catalogue_takes_trimmed_texts_and_the_later_record)
{
    const AvvKatalog k = WagenlistenExport::avvKatalog(
        {VeylMap{{q("Schadcode"), q(" 1.1 ")}, {q("Schadentext"), q(" alt ")}, {q("Bezettelung"), q(" K ")}},
         VeylMap{{q("Schadcode"), q("  ")}, {q("Schaden"), q("ohne Code")}},
         VeylMap{{q("Schadcode"), q("1.1")}, {q("Schaden"), q(" neu ")}}});
    EXPECT_EQ(k.texte.size(), 1);
    EXPECT_EQ(k.texte.value(q("1.1")), q("neu"));
    EXPECT_EQ(k.bezettelung.value(q("1.1")), QString()) << "a later record overwrites";
}

TEST(ExportDatenHilfen, train_preparation_takes_the_train_totals_and_keeps_its_texts)
{
    MeldezettelPdfData m;
    m.zugnummer = q("61");
    m.gleis = q("12");
    QList<VeylMap> wagenliste{wagen(1), wagen(2)};
    wagenliste[0].insert(q("Wagennummer_RAW_11_DIGIT"), q("31806652001"));
    wagenliste[1].insert(q("Wagennummer_RAW_11_DIGIT"), q("31806652002"));
    wagenliste[0].insert(q("Bremsgewicht (berechnet)"), 50.0);
    wagenliste[1].insert(q("Bremssohle"), q("D"));
    const MeldezettelPdfData r = WagenlistenExport::meldezettelMitSummen(m, q("G"), wagenliste);
    EXPECT_EQ(r.zugnummer, q("61"));
    EXPECT_EQ(r.gleis, q("12"));
    EXPECT_EQ(r.ersteWagennummer, q("31 80 6652 001-2"));
    EXPECT_EQ(r.letzteWagennummer, q("31 80 6652 002-0"));
    EXPECT_DOUBLE_EQ(r.wagenzugGewicht, 101.0);
    EXPECT_EQ(r.wagenzugAchsen, 8);
    EXPECT_EQ(r.anzahlWagen, 2);
    EXPECT_EQ(r.bremsstellung, q("G"));
    EXPECT_EQ(r.anzahlBremsenD, 1);
    EXPECT_EQ(r.wirkendeBremsen, 1) << "only the wagon with a computed braked weight";
    const MeldezettelPdfData leer = WagenlistenExport::meldezettelMitSummen(m, q("P"), {});
    EXPECT_EQ(leer.ersteWagennummer, QString());
    EXPECT_EQ(leer.bremsstellung, q("P"));
}

// --- the train-preparation page's wagon-list PDF ------------------------------------

TEST(WagonPdfServiceTest, builds_the_export_input_writes_the_file_and_gives_none_on_failure)
{
    veyl::testing::TempFolder folder;
    std::optional<WagenlistenExportDaten> gesehen;
    std::optional<NationalePdfOptionen> optionen;
    bool fehler = false;
    WagenlistenExport::Umgebung u;
    u.jetzt = [] { return kJetzt; };
    u.ablage = [&folder] { return folder.path(); };
    u.melden = [](QWidget*, const QString&, std::optional<QColor>, std::chrono::milliseconds) {};
    u.schreiber.national = [&](WagenlistenExportDaten d, bool kurz,
                               NationalePdfOptionen o) -> QCoro::Task<ExportPapier> {
        if (fehler)
            throw StateError(q("kaputt"));
        EXPECT_FALSE(kurz);
        gesehen = d;
        optionen = o;
        co_return ExportPapier{QByteArray("%PDF"), q("Wagenliste_61"), q(".pdf"), {}};
    };
    const WagonPdfService dienst(std::make_shared<WagenlistenExport>(u));
    QMap<QString, VeylMap> cache;
    cache.insert(q("31806652001"), VeylMap{{q("Gattung"), q("Rns")}});
    const std::optional<QString> pfad = veyl::testing::runTask(dienst.generatePdf(
        q("Bem"), q("RBB"), q("Basel"), q("G"), nullptr, q("07.03.2025"), q("Jan"), true, cache, q("AMAS"),
        q("Maschen"), {wagen(1)}, q("Anna"), q("61")));
    ASSERT_TRUE(pfad);
    EXPECT_EQ(*pfad, QDir(folder.path()).filePath(q("Wagenliste_61_15.03.2026_14-05-09.pdf")));
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(gesehen->zugnummer, q("61"));
    EXPECT_EQ(gesehen->kurzVon, q("AMAS"));
    EXPECT_EQ(gesehen->von, q("Maschen"));
    EXPECT_EQ(gesehen->nach, q("Basel"));
    EXPECT_EQ(gesehen->kurzNach, q("RBB"));
    EXPECT_EQ(gesehen->bremsstellung, q("G"));
    EXPECT_TRUE(gesehen->gefahrgut);
    EXPECT_EQ(gesehen->wagenCache, cache);
    EXPECT_TRUE(gesehen->evuName.isEmpty());
    EXPECT_FALSE(gesehen->aussergewoehnlich);
    ASSERT_TRUE(optionen);
    EXPECT_TRUE(optionen->querformat);
    EXPECT_FALSE(optionen->fstbKnBerechnen);
    EXPECT_FALSE(optionen->meldezettel);
    EXPECT_EQ(optionen->rundung, WagenlisteRundung{});

    fehler = true;
    EXPECT_FALSE(veyl::testing::runTask(dienst.generatePdf(QString(), QString(), QString(), q("P"), nullptr,
                                                           QString(), QString(), false, {}, QString(), QString(),
                                                           {wagen(1)}, QString(), QString())));
}

// --- the real writers ----------------------------------------------------------------

WagenlistenExport::Umgebung echteUmgebung(const QString& ablage)
{
    WagenlistenExport::Umgebung u;
    u.jetzt = [] { return kJetzt; };
    u.ablage = [ablage] { return ablage; };
    u.aussteller = []() -> QCoro::Task<docs::VeylDocIssuer> {
        docs::VeylDocIssuer a;
        a.name = q("Muster Logistik GmbH");
        co_return a;
    };
    u.presenter = []() -> compat::VeylPaperPresenter* { return nullptr; };
    u.melden = [](QWidget*, const QString&, std::optional<QColor>, std::chrono::milliseconds) {};
    return u;
}

TEST(ExportEchteSchreiber, the_national_pdf_reads_back_with_train_preparation_pages_appended)
{
    veyl::testing::TempFolder folder;
    WagenlistenExport exporter(echteUmgebung(folder.path()));
    WagenlistenExportDaten daten = liste(3);
    daten.wagen[1].insert(q("Sonstiges RID"), q("UN 1203 Benzin"));
    daten.gefahrgut = true;
    NationalePdfOptionen optionen;
    optionen.bemerkung = q("Probezug");
    MeldezettelPdfData m;
    m.zugnummer = q("47110");
    optionen.meldezettel = m;
    const ExportPapier papier = veyl::testing::runTask(exporter.nationalePdf(daten, false, optionen));
    EXPECT_EQ(papier.dateiname(), q("Wagenliste_47110_20260315.pdf"));
    const QString text = docs::testing::pdfText(papier.bytes);
    for (const char* erwartet : {"Wagenliste Güterverkehr", "47110", "15.03.2026", "Maschen Rbf", "AMAS", "Anna Berg",
                                 "Jan Kaste", "Probezug", "UN 1203 Benzin", "Muster Logistik GmbH", "Meldezettel"})
        EXPECT_TRUE(text.contains(q(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_EQ(docs::testing::pdfPageCount(papier.bytes), 3) << "wagon list, checklist, brake sheet";
    EXPECT_EQ(docs::testing::pdfPageSize(papier.bytes), q("842 x 595")) << "landscape";
    EXPECT_GE(docs::testing::renderScreens(papier.bytes, q("wagon_list_export_national")), 1);
}

TEST(ExportEchteSchreiber, a_sent_wagon_list_becomes_a_draft_with_the_pdf_attached)
{
    veyl::testing::TempFolder folder;
    WagenlistenExport::Umgebung u = echteUmgebung(folder.path());
    WagonListEmailService::Umgebung mu;
    mu.nutzer = [] {
        compat::AppUser a;
        a.id = q("u1");
        a.tenantId = q("t1");
        a.displayName = q("Erika Beispiel");
        return std::optional(a);
    };
    mu.verzeichnis = []() -> QCoro::Task<QList<EvuContact>> { co_return QList<EvuContact>{}; };
    // The dialog keeps every attachment it was offered.
    mu.empfaengerWahl = [](QWidget*, QStringList anhaenge, QList<EvuContact>,
                           std::optional<EvuContact>) -> QCoro::Task<std::optional<EmailSelectionResult>> {
        co_return EmailSelectionResult{{MailingList(q("Dispo"), {q("dispo@rc.example")})}, anhaenge};
    };
    mu.kopf = []() -> QCoro::Task<compat::ProtokollKopf> { co_return compat::ProtokollKopf{}; };
    mu.ablage = [&folder] { return folder.path(); };
    QStringList geoeffnet;
    mu.oeffnen = [&geoeffnet](const QString& pfad) {
        geoeffnet << pfad;
        return true;
    };
    mu.jetztMs = [] { return qint64(1700000000000); };
    auto dienst = std::make_shared<WagonListEmailService>(ProDaten(), mu);
    u.mail = [dienst](QWidget* page, QString pfad, TrainInfoForEmail info, QString evu, QStringList weitere) {
        return dienst->selectRecipientsAndSend(page, pfad, info, evu, {}, weitere);
    };
    WagenlistenExport exporter(u);
    QWidget page;
    ExportChoice c;
    c.listType = ExportListType::nationalPdf;
    c.action = ExportAction::send;
    c.isLandscape = true;
    veyl::testing::runTask(exporter.ausfuehren(&page, liste(2), {}, {}, {}, c));
    const QString entwurf = folder.file(q("Entwurf_1700000000000.eml"));
    ASSERT_EQ(geoeffnet, QStringList{entwurf});
    QFile datei(entwurf);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray eml = datei.readAll();
    EXPECT_TRUE(eml.contains("X-Unsent: 1"));
    EXPECT_TRUE(eml.contains("To: dispo@rc.example"));
    EXPECT_TRUE(eml.contains("application/pdf"));
    EXPECT_TRUE(eml.contains("Wagenliste_47110_20260315_15.03.2026_14-05-09.pdf"));
    EXPECT_TRUE(QFile::exists(folder.file(q("Wagenliste_47110_20260315_15.03.2026_14-05-09.pdf"))));
}

} // namespace wagenlisten_export_cases
