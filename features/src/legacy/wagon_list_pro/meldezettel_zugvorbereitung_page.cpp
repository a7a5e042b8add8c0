#include "meldezettel_zugvorbereitung_page.h"

#include "gespeicherte_meldezettel_page.h"
#include "lok_auswahl.h"
#include "sperr_fortschritt.h"
#include "meldezettel_pdf_data.h"
#include "meldezettel_pdf_service.h"
#include "meldezettel_speicher.h"
#include "wagon_list_email_service.h"
#include "wagon_pdf_service.h"
#include "wagenlisten_export_daten.h"
#include "wagon_format_utils.h"
#include "wagenzug_regeln.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "async/veyl_detach.h"
#include "components/veyl_confirm.h"
#include "components/veyl_navigation.h"
#include "components/veyl_pickers.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "home/frame/veyl_menu_button.h"
#include "errors/errors.h"
#include "prefs/preferences.h"
#include "legacy/shift_reports/schicht_daten.h"
#include "tokens/veyl_icons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kRot(0xC6, 0x28, 0x28);

QString mzpNutzerName(const compat::AppUser& user)
{
    if (user.displayName)
        return *user.displayName;
    return user.email;
}

QLabel* mzpUeberschrift(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "titleMedium", parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// A framed box of one section.
QFrame* mzpKasten(QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("zvKasten"));
    box->setStyleSheet(QStringLiteral("#zvKasten { border: 1px solid palette(mid); border-radius: 8px; }"));
    return box;
}

// A field with its label above it, so the label stays once text is in.
QWidget* mzpMitTitel(QWidget* feld, const QString& titel)
{
    auto* block = new QWidget(feld->parentWidget());
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = VeylStyle::label(titel, "bodySmall", block);
    VeylStyle::setTone(label, "muted");
    layout->addWidget(label);
    layout->addWidget(feld);
    return block;
}

QAction* mzpFeldKnopf(QLineEdit* feld, const char* icon, const QString& tooltip)
{
    QAction* action = feld->addAction(VeylIcons::icon(QString::fromLatin1(icon), QColor(Qt::gray), 20),
                                      QLineEdit::TrailingPosition);
    action->setToolTip(tooltip);
    action->setObjectName(tooltip);
    return action;
}

QCoro::Task<bool> mzpZusammenfassungZeigen(QWidget* page, ZvZusammenfassung z, QString zugnummer, QString stufe,
                                            QString eigenerText)
{
    QPointer<QDialog> dialog = new QDialog(page ? page->window() : nullptr);
    dialog->setWindowTitle(QStringLiteral("Zusammenfassung prüfen"));
    dialog->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(VeylStyle::label(QStringLiteral("Zusammenfassung prüfen"), "titleLarge", dialog));
    layout->addWidget(new QLabel(QStringLiteral("Bitte prüfen Sie die Angaben vor dem Senden:"), dialog));
    auto* zug = new QLabel(QStringLiteral("Zugnummer: <b>%1</b> &nbsp; <span style=\"border: 1px solid gray;\">Stufe %2</span>")
                               .arg((zugnummer.isEmpty() ? QStringLiteral("---") : zugnummer).toHtmlEscaped(),
                                    stufe.toHtmlEscaped()),
                           dialog);
    layout->addWidget(zug);
    auto liste = [&](const QString& titel, const QStringList& eintraege, const QString& leer, const QString& anhang) {
        auto* kopf = new QLabel(titel, dialog);
        QFont font = kopf->font();
        font.setBold(true);
        kopf->setFont(font);
        layout->addWidget(kopf);
        if (eintraege.isEmpty() && !leer.isEmpty())
            layout->addWidget(new QLabel(leer, dialog));
        for (const QString& e : eintraege)
            layout->addWidget(new QLabel(QStringLiteral("• ") + e + anhang, dialog));
    };
    liste(QStringLiteral("Durchgeführt (Datum eingetragen):"), z.erledigt, QStringLiteral("- Keine -"), {});
    liste(QStringLiteral("Standard-Aufgaben an Tf (Offen):"), z.offen,
          QStringLiteral("- Keine (Alles erledigt oder markiert) -"), {});
    liste(QStringLiteral("Zusatzarbeiten / Manuell:"), z.markiert, {}, QStringLiteral(" (Markiert)"));
    auto* eigen = new QLabel(!eigenerText.isEmpty() ? eigenerText
                             : z.markiert.isEmpty() ? QStringLiteral("- Keine Zusatzarbeiten -")
                                                    : QString(),
                             dialog);
    eigen->setFont(QFont(QStringLiteral("Courier")));
    eigen->setFrameShape(QFrame::Box);
    eigen->setWordWrap(true);
    layout->addWidget(eigen);
    auto* knoepfe = new QDialogButtonBox(dialog);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    knoepfe->addButton(QStringLiteral("Weiter"), QDialogButtonBox::AcceptRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(knoepfe);
    dialog->open();
    const int ergebnis = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return ergebnis == QDialog::Accepted;
}

QCoro::Task<std::optional<ZvAnhaenge>> mzpAnhaengeWaehlen(QWidget* page, bool wagenlisteVorhanden)
{
    QPointer<QDialog> dialog = new QDialog(page ? page->window() : nullptr);
    dialog->setObjectName(QStringLiteral("anhaengeWaehlen"));
    dialog->setWindowTitle(QStringLiteral("Anhänge auswählen"));
    dialog->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(VeylStyle::label(QStringLiteral("Anhänge auswählen"), "titleLarge", dialog));
    layout->addWidget(new QLabel(QStringLiteral("Welche Dokumente sollen an die E-Mail angehängt werden?"), dialog));
    const auto wahl = [dialog, layout](const QString& text, const QString& zeileText, const char* name) {
        auto* box = new QCheckBox(text, dialog);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(true);
        layout->addWidget(box);
        auto* zeile = VeylStyle::label(zeileText, "bodySmall", dialog);
        VeylStyle::setTone(zeile, "muted");
        zeile->setContentsMargins(24, 0, 0, 0);
        layout->addWidget(zeile);
        return box;
    };
    QCheckBox* bremszettel =
        wahl(QStringLiteral("Bremszettel anhängen"), QStringLiteral("Als Seite 2 im Meldezettel-PDF"), "bremszettel");
    QCheckBox* wagenliste = nullptr;
    if (wagenlisteVorhanden) {
        wagenliste =
            wahl(QStringLiteral("Wagenliste anhängen"), QStringLiteral("Als separater Anhang"), "wagenliste");
    } else {
        auto* hinweis = VeylStyle::label(QStringLiteral("Keine detaillierte Wagenliste verfügbar."), "bodySmall", dialog);
        VeylStyle::setTone(hinweis, "muted");
        layout->addWidget(hinweis);
    }
    auto* knoepfe = new QDialogButtonBox(dialog);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // "&&" shows one "&" rather than a shortcut mark.
    knoepfe->addButton(QStringLiteral("PDF erstellen && Senden"), QDialogButtonBox::AcceptRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(knoepfe);
    dialog->open();
    const int ergebnis = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<ZvAnhaenge> gewaehlt;
    if (dialog) {
        if (ergebnis == QDialog::Accepted)
            gewaehlt = ZvAnhaenge{bremszettel->isChecked(), wagenliste && wagenliste->isChecked()};
        dialog->deleteLater();
    }
    co_return gewaehlt;
}

} // namespace

MeldezettelZugvorbereitungPage::MeldezettelZugvorbereitungPage(ZugvorbereitungEingaben eingaben, Umgebung umgebung,
                                                               QWidget* parent)
    : QWidget(parent), m_zustand(std::move(eingaben)), m_umgebung(std::move(umgebung))
{
    setObjectName(QStringLiteral("MeldezettelZugvorbereitungPage"));
    Umgebung& u = m_umgebung;
    if (!u.nutzer)
        u.nutzer = [] {
            const compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>();
            return auth ? auth->appUser() : std::nullopt;
        };
    if (!u.preferences)
        u.preferences = [] { return compat::LegacyDi::find<prefs::Preferences>(); };
    if (!u.speicher)
        u.speicher = std::make_shared<FirestoreService>();
    if (!u.schichtVerknuepfen)
        u.schichtVerknuepfen = [](QString meldezettelId) -> QCoro::Task<QString> {
            ProDaten daten;
            if (!daten.eigeneSitzung())
                throw StateError(ProDaten::niemandAngemeldet());
            legacy::shift_reports::SchichtDaten reports(ProDaten::speicher(), ProDaten::sitzungsquelle());
            co_return co_await reports.verknuepfeMitTag(daten.jetzt(), std::nullopt, meldezettelId.trimmed());
        };
    if (!u.jetzt)
        u.jetzt = [] { return QDateTime::currentDateTime(); };
    if (!u.bestaetigen)
        u.bestaetigen = [](QWidget* page, QString titel, QString text, QString ja) {
            return veylConfirm(page, std::move(titel), std::move(text), std::move(ja), QStringLiteral("Abbrechen"));
        };
    if (!u.lokWaehlen)
        u.lokWaehlen = [](QPointer<QWidget> context) { return showLokAuswahl(context); };
    if (!u.lokAnlegen)
        u.lokAnlegen = [](QPointer<QWidget> context) { return showNeueLokAnlegen(context); };
    if (!u.gespeicherteWaehlen)
        u.gespeicherteWaehlen = [speicher = u.speicher](QPointer<QWidget> context, std::optional<QString> userId) {
            return waehleGespeichertenMeldezettel(context, std::move(userId), speicher);
        };
    if (!u.pdfSchreiben)
        u.pdfSchreiben = [](const MeldezettelPdfData& daten, bool mitBremszettel) {
            return MeldezettelPdfService().generate(daten, MeldezettelPdfUmfang{true, mitBremszettel});
        };
    if (!u.oeffnen)
        u.oeffnen = [](const QString& pfad) { return compat::VeylFileOpening::openWithDefaultProgram(pfad); };
    if (!u.emailEntwurf)
        u.emailEntwurf = [dienst = std::make_shared<WagonListEmailService>()](QWidget* page, QString pdf,
                                                                             TrainInfoForEmail info,
                                                                             QString wagenlistePdf) {
            return dienst->selectRecipientsAndSend(page, std::move(pdf), std::move(info), {},
                                                   std::move(wagenlistePdf));
        };
    if (!u.wagenlistePdf)
        u.wagenlistePdf = [dienst = std::make_shared<WagonPdfService>()](QPointer<QWidget> context,
                                                                        const WagenlistenExportDaten& d) {
            return dienst->generatePdf(d.bemerkung, d.kurzNach, d.nach, d.bremsstellung,
                                       context, d.datum, d.ersteller, d.gefahrgut, d.wagenCache, d.kurzVon, d.von,
                                       d.wagen, d.zugfuehrer, d.zugnummer);
        };

    if (!u.zusammenfassungPruefen)
        u.zusammenfassungPruefen = mzpZusammenfassungZeigen;
    if (!u.anhaengeWaehlen)
        u.anhaengeWaehlen = mzpAnhaengeWaehlen;
    if (!u.betriebsstellen)
        u.betriebsstellen = [] { return ProDaten().bahnhoefe(); };

    aufbauen();
    // Opening: inputs, draft, user, today and a stored record; the device
    // preferences answer at once.
    const std::optional<compat::AppUser> nutzer = m_umgebung.nutzer();
    m_zustand.oeffnen(m_umgebung.preferences(), nutzer ? std::optional(mzpNutzerName(*nutzer)) : std::nullopt,
                      m_umgebung.jetzt().date());
    // A record given by its id is read before the page shows it.
    const ZugvorbereitungEingaben& e = m_zustand.eingaben();
    if (e.meldezettelId && !e.meldezettel) {
        anzeigen();
        // Read once the page stands in its window, so that what the read
        // says reaches that window's message bar.
        QTimer::singleShot(0, this, [this, id = *e.meldezettelId] {
            detach(gespeichertenLaden(id), this, QStringLiteral("Meldezettel laden"));
        });
        return;
    }
    m_laedt = false;
    anzeigen();
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::gespeichertenLaden(QString id)
{
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    std::optional<QString> meldung;
    try {
        const std::optional<MeldezettelModel> record = co_await m_umgebung.speicher->ladeMeldezettel(id);
        if (!self)
            co_return;
        if (record)
            m_zustand.ladeModel(*record);
        else
            meldung = kNichtGefunden;
    } catch (...) {
        if (!self)
            co_return;
        const QString text = veylFailureText(std::current_exception());
        compat::compatLog(QStringLiteral("Meldezettel ") + id + QStringLiteral(" nicht lesbar: ") + text);
        meldung = QStringLiteral("Fehler: ") + text;
    }
    m_laedt = false;
    anzeigen();
    if (meldung)
        melden(*meldung);
}

MeldezettelZugvorbereitungPage::~MeldezettelZugvorbereitungPage() = default;

std::optional<QString> MeldezettelZugvorbereitungPage::nutzerName() const
{
    const std::optional<compat::AppUser> nutzer = m_umgebung.nutzer();
    return nutzer ? std::optional(mzpNutzerName(*nutzer)) : std::nullopt;
}

QAbstractButton* MeldezettelZugvorbereitungPage::aktion(const QString& tooltip) const
{
    for (QAbstractButton* knopf : m_aktionen)
        if (knopf->toolTip() == tooltip)
            return knopf;
    return nullptr;
}

void MeldezettelZugvorbereitungPage::entwurfSpeichern()
{
    m_zustand.entwurfSpeichern(m_umgebung.preferences());
}

void MeldezettelZugvorbereitungPage::melden(const QString& text)
{
    VeylSnackBarHost::of(this)->show(text);
    Q_EMIT gemeldet(text);
}

void MeldezettelZugvorbereitungPage::aufbauen()
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    auto* leiste = new VeylAppBar(QString(), this);
    leiste->setLeading(new VeylMenuButton(leiste));
    auto* aktionenBreite = new QScrollArea(leiste);
    aktionenBreite->setFrameShape(QFrame::NoFrame);
    aktionenBreite->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    aktionenBreite->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aktionenBreite->setWidgetResizable(true);
    auto* aktionenZeile = new QWidget;
    auto* aktionenLayout = new QHBoxLayout(aktionenZeile);
    aktionenLayout->setContentsMargins(0, 0, 0, 0);
    const std::array<std::pair<const char*, QString>, 7> aktionen = {{
        {"update", QStringLiteral("Alle Zeiten auf Jetzt setzen")},
        {"cloud_upload", QStringLiteral("Datensatz in Cloud speichern")},
        {"folder_open", QStringLiteral("Gespeicherte Datensätze öffnen")},
        {"delete_sweep", QStringLiteral("Alles zurücksetzen")},
        {"list_alt", QStringLiteral("Wagenliste Vorschau (PDF)")},
        {"picture_as_pdf", QStringLiteral("PDF erstellen & öffnen")},
        {"email", QStringLiteral("Als E-Mail senden")},
    }};
    for (const auto& [icon, tooltip] : aktionen) {
        auto* knopf = new VeylIconButton(QString::fromLatin1(icon), tooltip, aktionenZeile);
        aktionenLayout->addWidget(knopf);
        m_aktionen << knopf;
    }
    m_speichernKnopf = m_aktionen[1];
    aktionenBreite->setWidget(aktionenZeile);
    aktionenBreite->setFixedHeight(aktionenZeile->sizeHint().height() + 4);
    aktionenBreite->setMaximumWidth(aktionenZeile->sizeHint().width() + 4);
    leiste->addAction(aktionenBreite);
    spalte->addWidget(leiste);

    auto starte = [this](auto&& aktion, const char* wo) {
        return [this, aktion, wo] { detach((this->*aktion)(), this, QString::fromLatin1(wo)); };
    };
    connect(m_aktionen[0], &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::alleZeitenJetzt, "Zeiten setzen"));
    connect(m_aktionen[1], &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::speichern, "Meldezettel speichern"));
    connect(m_aktionen[2], &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::gespeicherteOeffnen, "Gespeicherte Meldezettel"));
    connect(m_aktionen[3], &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::zuruecksetzen, "Zurücksetzen"));
    connect(m_aktionen[4], &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::wagenlisteVorschau, "Wagenliste Vorschau"));
    connect(m_aktionen[5], &QAbstractButton::clicked, this,
            [this] { detach(pdfErstellen(true, true), this, QStringLiteral("Meldezettel PDF")); });
    connect(m_aktionen[6], &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::alsEmailSenden, "Meldezettel E-Mail"));

    m_stapel = new QStackedWidget(this);
    auto* warten = VeylCircularProgress::waitingPane(m_stapel);
    m_stapel->addWidget(warten);

    auto* scroll = new QScrollArea(m_stapel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* koerper = new QVBoxLayout(inhalt);
    koerper->setContentsMargins(16, 12, 16, 24);
    koerper->setSpacing(10);
    scroll->setWidget(inhalt);
    m_stapel->addWidget(scroll);
    spalte->addWidget(m_stapel, 1);

    // A text field of the page, tied to its state entry.
    // `formen` may rewrite what was typed before it is kept.
    auto textFeld = [this](ZvText art, const QString& beschriftung, QWidget* eltern, bool knoepfe,
                           std::function<void(QLineEdit*)> formen = {}) {
        auto* feld = new QLineEdit(eltern);
        feld->setPlaceholderText(beschriftung);
        feld->setToolTip(beschriftung);
        feld->setObjectName(beschriftung);
        m_felder[static_cast<int>(art)] = feld;
        connect(feld, &QLineEdit::textEdited, this, [this, art, feld, formen] {
            if (formen)
                formen(feld);
            m_zustand.setzeText(art, feld->text());
            entwurfSpeichern();
        });
        if (knoepfe) {
            QAction* loeschen = mzpFeldKnopf(feld, "clear", QStringLiteral("Löschen"));
            QAction* kopieren = mzpFeldKnopf(feld, "content_copy", QStringLiteral("Kopieren"));
            auto freigeben = [feld, loeschen, kopieren] {
                loeschen->setEnabled(!feld->text().isEmpty());
                kopieren->setEnabled(!feld->text().isEmpty());
            };
            connect(feld, &QLineEdit::textChanged, feld, freigeben);
            freigeben();
            connect(loeschen, &QAction::triggered, this, [this, feld, art] {
                feld->clear();
                m_zustand.setzeText(art, {});
                entwurfSpeichern();
            });
            connect(kopieren, &QAction::triggered, this, [this, feld] {
                QApplication::clipboard()->setText(feld->text());
                melden(QStringLiteral("Text kopiert"));
            });
            if (art != ZvText::Datum) {
                QAction* einfuegen = mzpFeldKnopf(feld, "content_paste", QStringLiteral("Einfügen"));
                connect(einfuegen, &QAction::triggered, this, [this, feld, art] {
                    const QString text = QApplication::clipboard()->text();
                    if (text.isEmpty())
                        return;
                    feld->insert(text);
                    m_zustand.setzeText(art, feld->text());
                    entwurfSpeichern();
                });
            }
        }
        return feld;
    };

    // 1. General data.
    koerper->addWidget(mzpUeberschrift(QStringLiteral("Allgemeine Angaben"), inhalt));
    auto* allgemein = mzpKasten(inhalt);
    auto* allgemeinLayout = new QVBoxLayout(allgemein);
    allgemeinLayout->addWidget(
        mzpMitTitel(textFeld(ZvText::Zugnummer, QStringLiteral("Zugnummer"), allgemein, true), QStringLiteral("Zugnummer")));
    feld(ZvText::Zugnummer)->setInputMethodHints(Qt::ImhDigitsOnly);
    QLineEdit* datum = textFeld(ZvText::Datum, QStringLiteral("Datum"), allgemein, true);
    datum->setReadOnly(true);
    QAction* kalender = mzpFeldKnopf(datum, "calendar_today", QStringLiteral("Datum wählen"));
    auto datumWaehlen = [this]() -> QCoro::Task<void> {
        QPointer<MeldezettelZugvorbereitungPage> self(this);
        const QDate heute = m_umgebung.jetzt().date();
        const std::optional<QDate> tag = co_await showVeylDatePicker(this, heute, QDate(2000, 1, 1), QDate(2100, 1, 1));
        if (!self || !tag)
            co_return;
        m_zustand.setzeText(ZvText::Datum, tag->toString(QStringLiteral("dd.MM.yyyy")));
        anzeigen();
        entwurfSpeichern();
    };
    connect(kalender, &QAction::triggered, this, [this, datumWaehlen] { detach(datumWaehlen(), this); });
    allgemeinLayout->addWidget(mzpMitTitel(datum, QStringLiteral("Datum")));
    for (auto [art, text] : {std::pair{ZvText::Betriebsstelle, "Betriebsstelle (Abgang)"},
                             std::pair{ZvText::ErstelltDurch, "Erstellt durch"},
                             std::pair{ZvText::Zugfuehrer, "Zugführer"},
                             std::pair{ZvText::Gleis, "Gleisnummer (optional)"}})
        allgemeinLayout->addWidget(
            mzpMitTitel(textFeld(art, QString::fromUtf8(text), allgemein, true), QString::fromUtf8(text)));
    for (auto [art, text] : {std::pair{ZvText::ErsteWagennummer, "Erste Wagennummer"},
                             std::pair{ZvText::LetzteWagennummer, "Letzte Wagennummer"}}) {
        // The grouped wagon-number form while typing; a twelfth digit is refused.
        auto vorher = std::make_shared<VeylTextEditValue>();
        QLineEdit* feld = textFeld(art, QString::fromUtf8(text), allgemein, true, [vorher](QLineEdit* f) {
            const VeylTextEditValue neu = VeylWagonNumberFormatter::formatEditUpdate(
                *vorher, {f->text(), f->cursorPosition(), f->cursorPosition()});
            if (neu.text != f->text()) {
                f->setText(neu.text);
                f->setCursorPosition(neu.selectionEnd);
            }
        });
        feld->setMaxLength(16);
        feld->setInputMethodHints(Qt::ImhDigitsOnly);
        connect(feld, &QLineEdit::textChanged, feld, [feld, vorher] {
            *vorher = {feld->text(), feld->cursorPosition(), feld->cursorPosition()};
        });
        connect(feld, &QLineEdit::cursorPositionChanged, feld, [feld, vorher] {
            *vorher = {feld->text(), feld->cursorPosition(), feld->cursorPosition()};
        });
        allgemeinLayout->addWidget(mzpMitTitel(feld, QString::fromUtf8(text)));
    }
    QLineEdit* bemerkungen = textFeld(ZvText::Bemerkungen, QStringLiteral("Bemerkungen"), allgemein, true);
    allgemeinLayout->addWidget(mzpMitTitel(bemerkungen, QStringLiteral("Bemerkungen")));
    auto* einsatz = new QHBoxLayout;
    for (auto [art, text] : {std::pair{ZvText::EinsatzVon, "Einsatzzeit von"},
                             std::pair{ZvText::EinsatzBis, "Einsatzzeit bis"}}) {
        QLineEdit* feld = textFeld(art, QString::fromUtf8(text), allgemein, false);
        feld->setInputMethodHints(Qt::ImhDate | Qt::ImhTime);
        einsatz->addWidget(mzpMitTitel(feld, QString::fromUtf8(text)));
        einsatz->addWidget(new QLabel(QStringLiteral("Uhr"), allgemein));
    }
    allgemeinLayout->addLayout(einsatz);
    const QString evu = QStringLiteral("EVU (z. B. Hafenbahn Nord, Rail Cargo Süd)");
    allgemeinLayout->addWidget(mzpMitTitel(textFeld(ZvText::Evu, evu, allgemein, false), evu));
    koerper->addWidget(allgemein);

    // 2. Papers and orders.
    koerper->addWidget(mzpUeberschrift(QStringLiteral("Meldezettel Zugvorbereitung"), inhalt));
    auto* papiere = mzpKasten(inhalt);
    auto* papiereLayout = new QVBoxLayout(papiere);
    for (int i = 0; i < kZvPapiere; ++i) {
        auto* box = new QCheckBox(zvPapierText(i), papiere);
        m_papierBoxen[i] = box;
        connect(box, &QCheckBox::toggled, this, [this, i](bool an) {
            m_zustand.setzePapier(i, an);
            anzeigen();
            entwurfSpeichern();
        });
        papiereLayout->addWidget(box);
    }
    koerper->addWidget(papiere);

    // 3. Activities.
    koerper->addWidget(mzpUeberschrift(QStringLiteral("Durchgeführte Tätigkeiten (Auftrag an Tf?)"), inhalt));
    auto* taetigkeiten = mzpKasten(inhalt);
    auto* tLayout = new QVBoxLayout(taetigkeiten);
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        auto* zeile = new QHBoxLayout;
        auto* box = new QCheckBox(zvTaetigkeitText(i).beschriftung.trimmed(), taetigkeiten);
        m_taetigkeitBoxen[i] = box;
        connect(box, &QCheckBox::toggled, this, [this, i](bool an) {
            m_zustand.setzeTaetigkeit(i, an);
            anzeigen();
            entwurfSpeichern();
        });
        zeile->addWidget(box);
        if (i == 1) {
            m_stufe = new QComboBox(taetigkeiten);
            m_stufe->setObjectName(QStringLiteral("stufeWahl"));
            m_stufe->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
            connect(m_stufe, &QComboBox::activated, this, [this](int index) {
                m_zustand.waehleStufe(m_stufe->itemText(index));
                anzeigen();
                entwurfSpeichern();
            });
            zeile->addWidget(m_stufe);
            auto* rest = new QLabel(QStringLiteral("durchgeführt"), taetigkeiten);
            rest->setFont(box->font());
            zeile->addWidget(rest);
        }
        zeile->addStretch(1);
        tLayout->addLayout(zeile);

        auto* zeitZeile = new QHBoxLayout;
        zeitZeile->setContentsMargins(28, 0, 0, 0);
        auto* zeit = new QLineEdit(taetigkeiten);
        zeit->setReadOnly(true);
        zeit->setPlaceholderText(QStringLiteral("Datum/Zeit wählen"));
        m_zeitFelder[i] = zeit;
        zeitZeile->addWidget(zeit, 1);
        auto* loeschen = new VeylIconButton(QStringLiteral("clear"), QStringLiteral("Zeit löschen"), taetigkeiten);
        loeschen->setColorPicker([](const VeylColors&) { return kRot; });
        m_zeitLoeschen[i] = loeschen;
        connect(loeschen, &QAbstractButton::clicked, this, [this, i] {
            m_zustand.setzeZeit(i, {});
            anzeigen();
            entwurfSpeichern();
        });
        auto* jetzt = new VeylIconButton(QStringLiteral("schedule"), QStringLiteral("Aktuelle Zeit setzen"), taetigkeiten);
        connect(jetzt, &QAbstractButton::clicked, this, [this, i] {
            m_zustand.setzeZeit(i, ZugvorbereitungZustand::zeitText(m_umgebung.jetzt()));
            anzeigen();
            entwurfSpeichern();
        });
        auto* wahl = new VeylIconButton(QStringLiteral("calendar_today"), QString(), taetigkeiten);
        wahl->setObjectName(QStringLiteral("zeitWaehlen%1").arg(i));
        auto zeitWaehlen = [this, i]() -> QCoro::Task<void> {
            QPointer<MeldezettelZugvorbereitungPage> self(this);
            const QDateTime jetzt = m_umgebung.jetzt();
            const std::optional<QDate> tag =
                co_await showVeylDatePicker(this, jetzt.date(), QDate(2000, 1, 1), QDate(2100, 1, 1));
            if (!self || !tag)
                co_return;
            const std::optional<QTime> uhrzeit = co_await showVeylTimePicker(this, QTime(jetzt.time().hour(), jetzt.time().minute()));
            if (!self || !uhrzeit)
                co_return;
            m_zustand.setzeZeit(i, ZugvorbereitungZustand::zeitText(QDateTime(*tag, *uhrzeit)));
            anzeigen();
            entwurfSpeichern();
        };
        connect(wahl, &QAbstractButton::clicked, this, [this, zeitWaehlen] { detach(zeitWaehlen(), this); });
        zeitZeile->addWidget(loeschen);
        zeitZeile->addWidget(jetzt);
        zeitZeile->addWidget(wahl);
        tLayout->addLayout(zeitZeile);
        if (i == 5) {
            m_baZeile = new QWidget(taetigkeiten);
            auto* baLayout = new QVBoxLayout(m_baZeile);
            baLayout->setContentsMargins(28, 0, 0, 0);
            baLayout->addWidget(textFeld(ZvText::BaNummern, QStringLiteral("BA Nummer(n)"), m_baZeile, false));
            tLayout->addWidget(m_baZeile);
        }
    }
    tLayout->addWidget(VeylStyle::divider(taetigkeiten));
    m_schaedenBox = new QCheckBox(QStringLiteral("Wurden die Schäden dem Wagenhalter übermittelt?"), taetigkeiten);
    connect(m_schaedenBox, &QCheckBox::toggled, this, [this](bool an) {
        m_zustand.setzeSchaedenUebermittelt(an);
        entwurfSpeichern();
    });
    tLayout->addWidget(m_schaedenBox);
    koerper->addWidget(taetigkeiten);

    // 4. Additional works.
    koerper->addWidget(mzpUeberschrift(
        QStringLiteral("Noch auszuführende Zusatzarbeiten für den Abschluss der Zugvorbereitung"), inhalt));
    auto* zusatz = mzpKasten(inhalt);
    auto* zusatzLayout = new QVBoxLayout(zusatz);
    m_zusatz = new QPlainTextEdit(zusatz);
    m_zusatz->setObjectName(QStringLiteral("zusatzarbeiten"));
    m_zusatz->setPlaceholderText(QStringLiteral("Zusatzarbeiten / Sonstiges / Auftrag an Tf"));
    m_zusatz->setFixedHeight(m_zusatz->fontMetrics().lineSpacing() * 5 + 16);
    connect(m_zusatz, &QPlainTextEdit::textChanged, this, [this] {
        if (m_zusatz->signalsBlocked())
            return;
        m_zustand.zusatzarbeitenBearbeitet(m_zusatz->toPlainText());
        entwurfSpeichern();
    });
    zusatzLayout->addWidget(m_zusatz);
    koerper->addWidget(zusatz);

    // 5. Brake sheet figures.
    koerper->addWidget(mzpUeberschrift(QStringLiteral("Angaben zum Bremszettel (optional, wenn Sie von der Wagenliste "
                                                      "Light hier her navigiert wurden)"),
                                       inhalt));
    auto* lokKnoepfe = new QHBoxLayout;
    auto* waehlen = VeylStyle::outlinedButton(QStringLiteral("Lok aus Datenbank wählen"), inhalt);
    auto* anlegen = VeylStyle::outlinedButton(QStringLiteral("Neue Lok anlegen"), inhalt);
    connect(waehlen, &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::lokAusDatenbank, "Lok wählen"));
    connect(anlegen, &QAbstractButton::clicked, this,
            starte(&MeldezettelZugvorbereitungPage::neueLok, "Lok anlegen"));
    lokKnoepfe->addWidget(waehlen);
    lokKnoepfe->addWidget(anlegen);
    lokKnoepfe->addStretch(1);
    koerper->addLayout(lokKnoepfe);
    auto* lok = mzpKasten(inhalt);
    auto* lokRaster = new QGridLayout(lok);
    auto dezimal = [&](ZvText art, const QString& text) {
        QLineEdit* feld = textFeld(art, text, lok, false, [](QLineEdit* f) {
            const QString gefiltert = ZugvorbereitungZustand::dezimalFilter(f->text());
            if (gefiltert != f->text())
                f->setText(gefiltert);
        });
        feld->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        return mzpMitTitel(feld, text);
    };
    lokRaster->addWidget(dezimal(ZvText::MbrhFpl, QStringLiteral("Mbrh. Fahrplan [%]")), 0, 0);
    auto* achsenSpalte = new QVBoxLayout;
    achsenSpalte->setSpacing(2);
    auto* achsenTitel = VeylStyle::label(QStringLiteral("Achsen Lok [n]"), "bodySmall", lok);
    VeylStyle::setTone(achsenTitel, "muted");
    achsenSpalte->addWidget(achsenTitel);
    m_achsen = new QComboBox(lok);
    m_achsen->setObjectName(QStringLiteral("achsenWahl"));
    m_achsen->setPlaceholderText(QStringLiteral("Achsen Lok [n]"));
    m_achsen->addItems({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")});
    connect(m_achsen, &QComboBox::activated, this, [this](int index) {
        m_zustand.setzeText(ZvText::AnzAchsenLok, m_achsen->itemText(index));
        entwurfSpeichern();
    });
    achsenSpalte->addWidget(m_achsen);
    lokRaster->addLayout(achsenSpalte, 0, 1);
    lokRaster->addWidget(dezimal(ZvText::EigengewichtLok, QStringLiteral("Gewicht der Lok [t]")), 1, 0);
    lokRaster->addWidget(dezimal(ZvText::LuepLok, QStringLiteral("Länge der Lok [m]")), 1, 1);
    lokRaster->addWidget(dezimal(ZvText::BremsgewGlok, QStringLiteral("Bremsgewicht Lok \"G\" [t]")), 2, 0);
    lokRaster->addWidget(dezimal(ZvText::BremsgewPlok, QStringLiteral("Bremsgewicht Lok \"P\" [t]")), 2, 1);
    koerper->addWidget(lok);
    koerper->addStretch(1);
}

void MeldezettelZugvorbereitungPage::anzeigen()
{
    m_stapel->setCurrentIndex(m_laedt ? 0 : 1);
    for (int i = 0; i < kZvTextAnzahl; ++i) {
        QLineEdit* feld = m_felder[i];
        // setText does not count as an edit: the state stays as it is.
        if (feld && feld->text() != m_zustand.text(static_cast<ZvText>(i)))
            feld->setText(m_zustand.text(static_cast<ZvText>(i)));
    }
    for (int i = 0; i < kZvTaetigkeiten; ++i) {
        const QSignalBlocker block(m_taetigkeitBoxen[i]);
        m_taetigkeitBoxen[i]->setChecked(m_zustand.erledigt(i));
        m_zeitFelder[i]->setText(m_zustand.zeit(i));
        m_zeitLoeschen[i]->setEnabled(!m_zustand.zeit(i).isEmpty());
        m_zeitLoeschen[i]->setVisible(true);
    }
    for (int i = 0; i < kZvPapiere; ++i) {
        const QSignalBlocker block(m_papierBoxen[i]);
        m_papierBoxen[i]->setChecked(m_zustand.papier(i));
    }
    {
        const QSignalBlocker block(m_schaedenBox);
        m_schaedenBox->setChecked(m_zustand.schaedenUebermittelt());
    }
    {
        const QSignalBlocker block(m_stufe);
        m_stufe->setCurrentIndex(qMax(0, m_stufe->findText(m_zustand.stufe())));
        m_stufe->setProperty("hervorgehoben", m_zustand.stufeHervorheben());
        m_stufe->setStyleSheet(m_zustand.stufeHervorheben()
                                   ? QStringLiteral("QComboBox { border: 2px solid #C62828; border-radius: 4px;"
                                                    " background: rgba(198, 40, 40, 30); color: #C62828; padding: 2px 8px; }"
                                                    " QComboBox QAbstractItemView { color: #C62828; }")
                                   : QString());
    }
    {
        const QSignalBlocker block(m_achsen);
        const std::optional<QString> achsen = m_zustand.achsenAuswahl();
        m_achsen->setCurrentIndex(achsen ? m_achsen->findText(*achsen) : -1);
    }
    if (m_zusatz->toPlainText() != m_zustand.text(ZvText::Zusatzarbeiten)) {
        const QSignalBlocker block(m_zusatz);
        m_zusatz->setPlainText(m_zustand.text(ZvText::Zusatzarbeiten));
    }
    m_baZeile->setVisible(m_zustand.baNummernSichtbar());
    m_speichernKnopf->setEnabled(!m_speichertGerade);
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::speichern()
{
    if (m_speichertGerade)
        co_return;
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    const std::optional<compat::AppUser> nutzer = m_umgebung.nutzer();
    if (!nutzer) {
        compat::compatLog(QStringLiteral("FEHLER: Kein Benutzer angemeldet. Speichern abgebrochen."));
        melden(QStringLiteral("Fehler: Nicht angemeldet."));
        co_return;
    }
    compat::compatLog(QStringLiteral("Speichere Datensatz für User ID: ") + nutzer->id + QStringLiteral(" und Tenant: ")
                      + nutzer->tenantId);
    const MeldezettelModel record =
        m_zustand.alsModel(nutzer->id, nutzer->tenantId, DateTime::fromQDateTime(m_umgebung.jetzt()));
    std::shared_ptr<const FirestoreService> speicher = m_umgebung.speicher;
    auto verknuepfen = m_umgebung.schichtVerknuepfen;
    m_speichertGerade = true;
    anzeigen();
    QString id;
    std::optional<QString> fehler;
    try {
        id = co_await speicher->saveMeldezettel(record);
    } catch (...) {
        fehler = veylFailureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (fehler) {
        m_speichertGerade = false;
        anzeigen();
        compat::compatLog(QStringLiteral("!!! FEHLER BEIM SPEICHERN IN FIRESTORE: ") + *fehler);
        melden(QStringLiteral("Fehler beim Speichern: ") + *fehler);
        Q_EMIT speichernBeendet();
        co_return;
    }
    m_zustand.setzeRecordId(id);
    bool verknuepft = true;
    try {
        co_await verknuepfen(id);
    } catch (...) {
        verknuepft = false;
        compat::compatLog(QStringLiteral("Schichtbericht-Verknüpfung übersprungen: ")
                          + veylFailureText(std::current_exception()));
    }
    if (!self)
        co_return;
    m_speichertGerade = false;
    anzeigen();
    if (verknuepft) {
        compat::compatLog(QStringLiteral("Datensatz erfolgreich gespeichert und verknüpft."));
        melden(QStringLiteral("Datensatz erfolgreich gespeichert und im Schichtbericht verknüpft!"));
    } else {
        melden(QStringLiteral("Datensatz gespeichert, aber nicht mit dem Schichtbericht verknüpft."));
    }
    Q_EMIT speichernBeendet();
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::gespeicherteOeffnen()
{
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    const std::optional<compat::AppUser> nutzer = m_umgebung.nutzer();
    if (!nutzer) {
        compat::compatLog(QStringLiteral("Navigation abgebrochen, kein User angemeldet."));
        co_return;
    }
    compat::compatLog(QStringLiteral("Navigiere zur Liste für User ID: ") + nutzer->id);
    const std::optional<MeldezettelModel> record = co_await m_umgebung.gespeicherteWaehlen(this, nutzer->id);
    if (!self || !record)
        co_return;
    m_zustand.ladeModel(*record);
    anzeigen();
    entwurfSpeichern();
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::zuruecksetzen()
{
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    const bool ja = co_await m_umgebung.bestaetigen(
        this, QStringLiteral("Bestätigung"),
        QStringLiteral("Möchten Sie wirklich alle Eingaben auf dieser Seite unwiderruflich löschen?"),
        QStringLiteral("Löschen"));
    if (!self || !ja)
        co_return;
    m_zustand.zuruecksetzen(nutzerName(), m_umgebung.jetzt().date());
    anzeigen();
    entwurfSpeichern();
    melden(QStringLiteral("Alle Daten wurden zurückgesetzt."));
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::alleZeitenJetzt()
{
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    const bool ja = co_await m_umgebung.bestaetigen(
        this, QStringLiteral("Bestätigung"),
        QStringLiteral("Möchten Sie wirklich alle Datums- und Zeitfelder auf die aktuelle Zeit setzen? Bestehende "
                       "Zeiten werden überschrieben."),
        QStringLiteral("Setzen"));
    if (!self || !ja)
        co_return;
    m_zustand.alleZeitenAuf(m_umgebung.jetzt());
    anzeigen();
    entwurfSpeichern();
    melden(QStringLiteral("Alle Zeitfelder wurden aktualisiert."));
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::lokAusDatenbank()
{
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    const std::optional<LokDaten> lok = co_await m_umgebung.lokWaehlen(this);
    if (!self || !lok)
        co_return;
    m_zustand.lokUebernehmen(*lok);
    anzeigen();
    entwurfSpeichern();
    melden(QStringLiteral("Werte für Baureihe ") + lok->baureihennummer
           + QStringLiteral(" übernommen (bitte bei Bedarf anpassen)."));
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::neueLok()
{
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    const std::optional<LokDaten> lok = co_await m_umgebung.lokAnlegen(this);
    if (!self || !lok)
        co_return;
    m_zustand.lokUebernehmen(*lok);
    anzeigen();
    entwurfSpeichern();
    melden(QStringLiteral("Neue Lok ") + lok->baureihennummer
           + QStringLiteral(" angelegt und übernommen (bitte bei Bedarf anpassen)."));
}

QCoro::Task<std::optional<QString>> MeldezettelZugvorbereitungPage::pdfErstellen(bool oeffnen, bool mitBremszettel)
{
    const std::optional<QString> pfad = m_umgebung.pdfSchreiben(m_zustand.buildMeldezettelPdfData(), mitBremszettel);
    if (!pfad) {
        melden(QStringLiteral("Fehler beim Erstellen des PDFs."));
        co_return std::nullopt;
    }
    if (oeffnen) {
        if (!m_umgebung.oeffnen(*pfad))
            melden(QStringLiteral("PDF erstellt, konnte aber nicht geöffnet werden: ") + *pfad);
    } else {
        melden(QStringLiteral("PDF erfolgreich erstellt."));
    }
    co_return pfad;
}

WagenlistenExportDaten MeldezettelZugvorbereitungPage::wagenlistenDaten(const QString& abgangKuerzel,
                                                                          const QString& zielKuerzel) const
{
    const ZugvorbereitungEingaben& e = m_zustand.eingaben();
    const QList<VeylMap> wagen = e.wagonList.value_or(QList<VeylMap>());
    // Dangerous goods by the one rule of the wagon list (its UN number or
    // remark), as the e-mail's text says it.
    return WagonPdfService::daten(
        m_zustand.text(ZvText::Bemerkungen), zielKuerzel, e.bestimmungsbahnhofKuerzel.value_or(QString()),
        e.bremsstellung.value_or(QStringLiteral("P")), m_zustand.text(ZvText::Datum),
        m_zustand.text(ZvText::ErstelltDurch), WagenzugRegeln::fuehrtGefahrgut(wagen),
        e.cache.value_or(QMap<QString, VeylMap>()), abgangKuerzel, m_zustand.text(ZvText::Betriebsstelle), wagen,
        m_zustand.text(ZvText::Zugfuehrer), m_zustand.text(ZvText::Zugnummer));
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::wagenlisteVorschau()
{
    const std::optional<QList<VeylMap>>& wagenliste = m_zustand.eingaben().wagonList;
    if (!wagenliste || wagenliste->isEmpty()) {
        melden(QStringLiteral("Keine Wagenliste vorhanden."));
        co_return;
    }
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    m_laedt = true;
    anzeigen();
    try {
        const ZugvorbereitungEingaben& e = m_zustand.eingaben();
        const QList<VeylMap> wagen = *wagenliste;
        // Departure: the page's operating point only, never the wagons' codes.
        QString abgang;
        const QString betriebsstelle = m_zustand.text(ZvText::Betriebsstelle);
        if (!betriebsstelle.isEmpty()) {
            const QString gefunden = co_await kuerzelSuchen(betriebsstelle);
            if (!self)
                co_return;
            abgang = gefunden.isEmpty() ? betriebsstelle : gefunden;
        }
        // Destination: the one handed over, then a wagon's code of 2 to 6
        // characters, then the wagons' destination name.
        QString ziel;
        const QString uebergeben = e.bestimmungsbahnhofKuerzel.value_or(QString());
        if (!uebergeben.trimmed().isEmpty()) {
            const QString gefunden = co_await kuerzelSuchen(uebergeben);
            if (!self)
                co_return;
            ziel = gefunden.isEmpty() ? uebergeben : gefunden;
        }
        if (ziel.isEmpty()) {
            for (const VeylMap& w : wagen) {
                const QString kurz =
                    w.value(u"Bestimmungsbahnhof Kürzel").textForm().value_or(QString());
                if (kurz.size() >= 2 && kurz.size() <= 6) {
                    ziel = kurz;
                    break;
                }
            }
        }
        if (ziel.isEmpty()) {
            if (const std::optional<QString> name = ZugvorbereitungZustand::zielName(wagen)) {
                const QString gefunden = co_await kuerzelSuchen(*name);
                if (!self)
                    co_return;
                ziel = gefunden.isEmpty() ? *name : gefunden;
            }
        }
        const std::optional<QString> pfad = co_await m_umgebung.wagenlistePdf(this, wagenlistenDaten(abgang, ziel));
        if (!self)
            co_return;
        if (!pfad)
            melden(QStringLiteral("PDF Fehler"));
        else if (!m_umgebung.oeffnen(*pfad))
            melden(QStringLiteral("PDF erstellt, konnte aber nicht geöffnet werden: ") + *pfad);
    } catch (...) {
        const QString text = veylFailureText(std::current_exception());
        compat::compatLog(QStringLiteral("Fehler Vorschau: ") + text);
        if (self)
            melden(QStringLiteral("Fehler: ") + text);
    }
    if (self) {
        m_laedt = false;
        anzeigen();
    }
}

QCoro::Task<QString> MeldezettelZugvorbereitungPage::kuerzelSuchen(QString name)
{
    if (name.trimmed().isEmpty())
        co_return QString();
    try {
        const QList<VeylMap> stellen = co_await m_umgebung.betriebsstellen();
        co_return ZugvorbereitungZustand::bahnhofKuerzel(stellen, name);
    } catch (...) {
        compat::compatLog(QStringLiteral("Fehler bei Bahnhofsuche: ") + veylFailureText(std::current_exception()));
    }
    co_return QString();
}

QCoro::Task<void> MeldezettelZugvorbereitungPage::alsEmailSenden()
{
    QPointer<MeldezettelZugvorbereitungPage> self(this);
    const bool weiter =
        co_await m_umgebung.zusammenfassungPruefen(this, m_zustand.zusammenfassung(), m_zustand.text(ZvText::Zugnummer),
                                                   m_zustand.stufe(), m_zustand.eigenerText());
    if (!self || !weiter)
        co_return;
    const bool wagenVorhanden = m_zustand.eingaben().wagonList && !m_zustand.eingaben().wagonList->isEmpty();
    const std::optional<ZvAnhaenge> anhaenge = co_await m_umgebung.anhaengeWaehlen(this, wagenVorhanden);
    if (!self || !anhaenge)
        co_return;
    // The indicator blocks the page until the hand-over to the e-mail
    // service and goes on every way out of the work.
    SperrFortschritt fortschritt(this, {}, QStringLiteral("emailFortschritt"));
    try {
        const std::optional<QString> pdf = co_await pdfErstellen(false, anhaenge->bremszettel);
        if (!self || !pdf)
            co_return;
        const ZugvorbereitungEingaben& e = m_zustand.eingaben();
        const QList<VeylMap> wagen = e.wagonList.value_or(QList<VeylMap>());
        TrainInfoForEmail info;
        info.trainNumber = m_zustand.text(ZvText::Zugnummer);
        info.trainDriver = m_zustand.text(ZvText::Zugfuehrer);
        info.departureStation = m_zustand.text(ZvText::Betriebsstelle);
        for (const VeylMap& w : wagen) {
            auto kurz = [&w](const char* key) {
                const QString text = w.value(QString::fromUtf8(key)).textForm().value_or(QString());
                const QString t = text.trimmed();
                return !t.isEmpty() && t.size() < 6 ? text : QString();
            };
            if (info.departureStationCode.isEmpty())
                info.departureStationCode = kurz("Versandbahnhof Kürzel");
            if (info.destinationStationCode.isEmpty())
                info.destinationStationCode = kurz("Bestimmungsbahnhof Kürzel");
        }
        if (info.departureStationCode.isEmpty() && !info.departureStation.isEmpty()) {
            const QString gefunden = co_await kuerzelSuchen(info.departureStation);
            if (!self)
                co_return;
            info.departureStationCode = gefunden.isEmpty() ? info.departureStation : gefunden;
        }
        const QString ziel = e.bestimmungsbahnhofKuerzel.value_or(QString());
        if (info.destinationStationCode.isEmpty() && !ziel.trimmed().isEmpty()) {
            const QString gefunden = co_await kuerzelSuchen(ziel);
            if (!self)
                co_return;
            info.destinationStationCode = gefunden.isEmpty() ? ziel : gefunden;
        }
        if (info.destinationStationCode.isEmpty()) {
            if (const std::optional<QString> name = ZugvorbereitungZustand::zielName(wagen)) {
                const QString gefunden = co_await kuerzelSuchen(*name);
                if (!self)
                    co_return;
                info.destinationStationCode = gefunden.isEmpty() ? *name : gefunden;
            }
        }
        const double last = e.wagenzugGewicht.value_or(0.0);
        info.load = last;
        info.totalWeight = last + WagonFormat::safeDouble(VeylValue(m_zustand.text(ZvText::EigengewichtLok)));
        info.length = e.wagenzugLaenge.value_or(0.0) + WagonFormat::safeDouble(VeylValue(m_zustand.text(ZvText::LuepLok)));
        info.brakePosition = e.bremsstellung.value_or(QStringLiteral("N/A"));
        info.dangerousGoods = WagenzugRegeln::fuehrtGefahrgut(wagen);
        QString wagenlistePdf;
        if (anhaenge->wagenliste && !wagen.isEmpty()) {
            const std::optional<QString> pfad = co_await m_umgebung.wagenlistePdf(
                this, wagenlistenDaten(info.departureStationCode, info.destinationStationCode));
            if (!self)
                co_return;
            // Without it the e-mail goes on with the checklist alone; the
            // user is told before the draft opens.
            if (pfad)
                wagenlistePdf = *pfad;
            else
                melden(QStringLiteral("Wagenliste-PDF konnte nicht erstellt werden und fehlt in der E-Mail."));
        }
        fortschritt.schliessen();
        co_await m_umgebung.emailEntwurf(this, *pdf, info, wagenlistePdf);
    } catch (...) {
        fortschritt.schliessen();
        const QString text = veylFailureText(std::current_exception());
        compat::compatLog(QStringLiteral("Fehler Email: ") + text);
        if (self)
            melden(QStringLiteral("Fehler: ") + text);
    }
}

} // namespace veyl::legacy::wagon_list_pro
