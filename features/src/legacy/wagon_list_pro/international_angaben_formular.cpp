#include "international_angaben_formular.h"

#include "brw_hilfe_dialog.h"
#include "land_suche_dialog.h"
#include "lok_auswahl.h"
#include "text_formatters.h"
#include "uic_laender.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_controls.h"
#include "components/veyl_pickers.h"
#include "components/veyl_wagon_number_field.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "tokens/veyl_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace veyl::legacy::wagon_list_pro {

namespace {

constexpr int kFuellRolle = Qt::UserRole;      // the value a choice stands for
constexpr int kKurzRolle = Qt::UserRole + 1;   // what the closed box shows

// A drop-down whose closed box shows a short form of the chosen entry
// ("K" for "K – K-Sohlen", "—" for no entry).
class KurzAuswahl : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QVariant kurz = itemData(currentIndex(), kKurzRolle);
        if (kurz.isValid())
            option.currentText = kurz.toString();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// A check box whose text wraps: the box alone, and its text beside it as a
// label that ticks the box when tapped.
class UmbruchText : public QLabel {
public:
    UmbruchText(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), m_box(box)
    {
        setWordWrap(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (m_box->isEnabled())
            m_box->click();
    }

private:
    QCheckBox* m_box;
};

QLabel* titelZeile(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "titleSmall", parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QLabel* notiz(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "bodySmall", parent);
    label->setWordWrap(true);
    VeylStyle::setTone(label, "muted");
    return label;
}

QLabel* fehlerLabel(QWidget* parent)
{
    auto* label = VeylStyle::label(QString(), "bodySmall", parent);
    label->setWordWrap(true);
    VeylStyle::setTone(label, "danger");
    label->hide();
    return label;
}

// A small numbered circle in the primary container colours.
QLabel* kreis(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(24, 24);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    veylOnThemeChange(label, [label] {
        const VeylColorScheme farben = VeylContext::colors(label);
        label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; }")
                                 .arg(farben.primaryContainer.name(), farben.onPrimaryContainer.name()));
    });
    return label;
}

VeylIconButton* rotLoeschen(const QString& tooltip, QWidget* parent)
{
    auto* knopf = new VeylIconButton(QStringLiteral("delete"), tooltip, parent);
    knopf->setGlyphSize(20);
    knopf->setMinimumTapSize(36);
    knopf->setColorPicker([knopf](const VeylColors&) { return VeylContext::colors(knopf).error; });
    return knopf;
}

QFrame* karte(QWidget* parent)
{
    auto* rahmen = new QFrame(parent);
    rahmen->setObjectName(QStringLiteral("ibzKarte"));
    rahmen->setStyleSheet(QStringLiteral("#ibzKarte { border: 1px solid palette(mid); border-radius: 8px; }"));
    return rahmen;
}

// Digits only, at most that many.
void nurZiffern(QLineEdit* feld, int hoechstens)
{
    feld->setMaxLength(hoechstens);
    feld->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(hoechstens)), feld));
    feld->setInputMethodHints(Qt::ImhDigitsOnly);
}

QPlainTextEdit* zweiZeilen(QWidget* parent)
{
    auto* feld = new QPlainTextEdit(parent);
    feld->setTabChangesFocus(true);
    const int zeile = feld->fontMetrics().lineSpacing();
    feld->setFixedHeight(2 * zeile + 18);
    return feld;
}

QComboBox* auswahl(const QList<std::pair<QString, QString>>& eintraege, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const auto& [wert, text] : eintraege)
        box->addItem(text, wert);
    return box;
}

const QList<std::pair<QString, QString>>& sohlen()
{
    static const QList<std::pair<QString, QString>> liste = {
        {QStringLiteral("K"), QStringLiteral("K – K-Sohlen")},
        {QStringLiteral("L"), QStringLiteral("L – L-Sohlen")},
        {QStringLiteral("LL"), QStringLiteral("LL – LL-Sohlen")},
        {QStringLiteral("D"), QStringLiteral("D – Scheibenbremsen")},
        {QStringLiteral("F"), QStringLiteral("F – Graugusssohlen")},
    };
    return liste;
}

const QStringList& lokBremsstellungen()
{
    static const QStringList liste = {QStringLiteral("G"),   QStringLiteral("P"),   QStringLiteral("R"),
                                      QStringLiteral("G+P"), QStringLiteral("P+E"), QStringLiteral("R+E"),
                                      QStringLiteral("R+Mg")};
    return liste;
}

// The entries of a locomotive drop-down: none first, the fixed values, and a
// stored value outside them last, so a value read from storage stays.
void fuelleLokAuswahl(QComboBox* box, const QList<std::pair<QString, QString>>& feste, bool kurzIstWert,
                      const QString& aktuell)
{
    const QSignalBlocker stumm(box);
    box->clear();
    box->addItem(QStringLiteral("— keine Angabe —"), QString());
    box->setItemData(0, QStringLiteral("—"), kKurzRolle);
    bool bekannt = aktuell.isEmpty();
    for (const auto& [wert, text] : feste) {
        box->addItem(text, wert);
        if (kurzIstWert)
            box->setItemData(box->count() - 1, wert, kKurzRolle);
        bekannt = bekannt || wert == aktuell;
    }
    if (!bekannt) {
        box->addItem(aktuell, aktuell);
        box->setItemData(box->count() - 1, aktuell, kKurzRolle);
    }
    box->setCurrentIndex(std::max(0, box->findData(aktuell, kFuellRolle)));
}

QList<std::pair<QString, QString>> alsPaare(const QStringList& werte)
{
    QList<std::pair<QString, QString>> paare;
    for (const QString& w : werte)
        paare.append({w, w});
    return paare;
}

// An icon in the primary colour of the button's theme.
void symbol(QAbstractButton* knopf, const QString& name)
{
    veylOnThemeChange(knopf, [knopf, name] {
        knopf->setIcon(VeylIcons::icon(name, VeylContext::colors(knopf).primary, 18));
    });
}

// A unit written inside the input at its right end.
QLabel* mitSuffix(QLineEdit* feld, const QString& text)
{
    auto* reihe = new QHBoxLayout(feld);
    reihe->setContentsMargins(0, 0, 10, 0);
    reihe->addStretch(1);
    auto* label = new QLabel(text, feld);
    VeylStyle::setTone(label, "muted");
    reihe->addWidget(label, 0, Qt::AlignVCenter);
    feld->setTextMargins(0, 0, 44, 0);
    return label;
}

} // namespace

// ---- lines ------------------------------------------------------------------------

// One country of the route (fields 5 to 7). The code has no input of its
// own: the country search sets it.
struct LandZeile {
    QString code;
    QFrame* karte = nullptr;
    QLabel* nummer = nullptr;
    QPushButton* land = nullptr;
    VeylIconButton* entfernen = nullptr;
    QLineEdit* kategorie = nullptr;
    QLineEdit* vmax = nullptr;
};

// One working locomotive: its row, the database record it came from (none
// for a line entered by hand or restored from options) and its inputs.
// Block type, brake position and position live in the row only.
struct LokZeile {
    BrakeSheetLocoRow row;
    std::optional<VeylMap> datenbank;
    QFrame* karte = nullptr;
    InternationalAngabenFormular::LokFelder f;
    QLabel* festhalteSuffix = nullptr;

    // The row with the inputs' texts written into it.
    BrakeSheetLocoRow uebernommen()
    {
        row.number = f.nummer->text().trimmed();
        row.series = f.baureihe->text().trimmed();
        row.axleCount = f.achsen->text().trimmed();
        row.lengthOverBuffers = f.laenge->text().trimmed().replace(u',', u'.');
        row.totalWeightKg = f.gewicht->text().trimmed();
        row.brakeWeightT = f.bremsgewicht->text().trimmed();
        row.parkingBrakeForce = f.festhaltekraft->text().trimmed();
        row.remarks = f.bemerkungen->text().trimmed();
        return row;
    }
};

struct InternationalAngabenFormular::Private {
    InternationalAngabenFormular* q = nullptr;
    Args args;

    BrakeSheetLanguage sprache = BrakeSheetLanguage::de;
    bool mappe = false;
    ParkingBrakeUnit einheit = ParkingBrakeUnit::kiloNewton;
    BrakeSheetBrakePosition bremsstellung = BrakeSheetBrakePosition::g;
    std::optional<QDate> datum;
    std::optional<QTime> zeit;
    QList<LandZeile*> laender;
    QList<LokZeile*> loks;
    // While a state update runs, the text listener leaves the report to it.
    bool aendert = false;

    QComboBox* spracheBox = nullptr;
    VeylSwitch* mappeSchalter = nullptr;
    QLineEdit* aussteller = nullptr;
    QLineEdit* bremshundertstel = nullptr;
    QComboBox* zugBremsstellung = nullptr;
    QLineEdit* streckenklasse = nullptr;
    VeylSegmentedChoice* einheitWahl = nullptr;
    QVBoxLayout* landSpalte = nullptr;
    QPushButton* weiteresLand = nullptr;
    QLineEdit* etcsKategorie = nullptr;
    QLineEdit* etcsVmax = nullptr;
    QPlainTextEdit* bemerkungen = nullptr;
    QPlainTextEdit* besonderheiten = nullptr;
    QCheckBox* gefahrgut = nullptr;
    QCheckBox* aussergewoehnlich = nullptr;
    QCheckBox* zusatzdokumente = nullptr;
    QCheckBox* abfall = nullptr;
    QLineEdit* geprueftVon = nullptr;
    QPushButton* datumKnopf = nullptr;
    QPushButton* zeitKnopf = nullptr;
    QPlainTextEdit* anmerkung = nullptr;
    QLabel* lokHinweis = nullptr;
    QLabel* blattHinweis = nullptr;
    QVBoxLayout* lokSpalte = nullptr;
    QWidget* lokKnoepfe = nullptr;
    QPushButton* ausDatenbank = nullptr;
    QPushButton* manuell = nullptr;

    // Each checked input with its check and the label under it.
    struct Pruefung {
        std::function<std::optional<QString>(const QString&)> pruefe;
        QLabel* label;
    };
    QHash<const QWidget*, Pruefung> pruefungen;
    QHash<const QLineEdit*, QLabel*> suffixe;

    QDateTime jetzt() const { return args.jetzt ? args.jetzt() : QDateTime::currentDateTime(); }

    // ---- building blocks ----

    QWidget* feld(QWidget* eingabe, const QString& titel, const QString& hilfe = {}, const QString& hinweis = {},
                  std::function<std::optional<QString>(const QString&)> pruefe = {})
    {
        auto* block = new QWidget(q);
        auto* spalte = new QVBoxLayout(block);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(2);
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(2);
        auto* label = VeylStyle::label(titel, "bodySmall", block);
        label->setWordWrap(true);
        kopf->addWidget(label, 1);
        if (!hilfe.isEmpty())
            kopf->addWidget(new BrwHilfeButton(hilfe), 0, Qt::AlignVCenter);
        spalte->addLayout(kopf);
        spalte->addWidget(eingabe);
        if (pruefe) {
            QLabel* fehler = fehlerLabel(block);
            spalte->addWidget(fehler);
            pruefungen.insert(eingabe, Pruefung{std::move(pruefe), fehler});
        }
        if (!hinweis.isEmpty())
            spalte->addWidget(notiz(hinweis, block));
        return block;
    }

    QLineEdit* zeile(const QString& text = {})
    {
        auto* edit = new QLineEdit(text, q);
        edit->setMinimumHeight(36);
        return edit;
    }

    void abschnitt(QVBoxLayout* layout, const QString& titel, const QString& hilfe = {}, bool trenner = true)
    {
        if (trenner)
            layout->addWidget(VeylStyle::divider(q));
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(4);
        kopf->addWidget(titelZeile(titel, q), 1);
        if (!hilfe.isEmpty())
            kopf->addWidget(new BrwHilfeButton(hilfe), 0, Qt::AlignVCenter);
        layout->addLayout(kopf);
    }

    void lausche(QLineEdit* edit)
    {
        QObject::connect(edit, &QLineEdit::textChanged, q, [this] { eingabe(); });
    }
    void lausche(QPlainTextEdit* edit)
    {
        QObject::connect(edit, &QPlainTextEdit::textChanged, q, [this] { eingabe(); });
    }

    // ---- the flow of changes ----

    void eingabe()
    {
        if (aendert)
            return;
        auffrischen();
        melde();
    }

    template <typename F>
    void aendere(F&& f)
    {
        aendert = true;
        f();
        aendert = false;
        auffrischen();
        melde();
    }

    void melde()
    {
        if (args.onChanged)
            args.onChanged(optionen());
    }

    InternationalExportOptions optionen() const
    {
        InternationalExportOptions o;
        for (const LandZeile* z : laender) {
            const QString code = z->code.trimmed();
            const QString kategorie = z->kategorie->text().trimmed();
            const QString vmax = z->vmax->text().trimmed();
            if (code.isEmpty() && kategorie.isEmpty() && vmax.isEmpty())
                continue;
            o.countryCodes.append(code.toUpper());
            o.trainCategories.append(kategorie);
            o.vmaxPerCountry.append(vmax);
        }
        for (LokZeile* z : loks)
            o.locomotives.append(z->uebernommen());
        o.remarksDuringRun = bemerkungen->toPlainText().trimmed();
        o.trainSpecifics = besonderheiten->toPlainText().trimmed();
        o.hasDangerousGoods = gefahrgut->isChecked();
        o.hasExceptionalConsignment = aussergewoehnlich->isChecked();
        o.hasAdditionalDocuments = zusatzdokumente->isChecked();
        o.hasWasteTransports = abfall->isChecked();
        o.verifiedBy = geprueftVon->text().trimmed();
        o.verificationDate = datum ? datum->toString(QStringLiteral("dd.MM.yyyy")) : QString();
        o.verificationTime = zeit ? zeit->toString(QStringLiteral("HH:mm")) : QString();
        o.note = anmerkung->toPlainText().trimmed();
        o.language = sprache;
        o.requiredBrakePercentage = bremshundertstel->text().trimmed();
        o.parkingBrakeUnit = einheit;
        o.brakePosition = bremsstellung;
        o.issuingRu = aussteller->text().trimmed();
        o.etcsTrainCategory = etcsKategorie->text().trimmed();
        o.etcsVmax = etcsVmax->text().trimmed();
        o.requiredLineCategory = streckenklasse->text().trimmed().toUpper();
        o.wagonListAsWorkbook = mappe;
        return o;
    }

    // Everything shown that follows from the content: messages, counts,
    // the buttons that come and go, the unit and the country texts.
    void auffrischen()
    {
        for (auto it = pruefungen.cbegin(); it != pruefungen.cend(); ++it) {
            const auto* edit = qobject_cast<const QLineEdit*>(it.key());
            const std::optional<QString> meldung = it->pruefe(edit ? edit->text() : QString());
            it->label->setText(meldung.value_or(QString()));
            it->label->setVisible(meldung.has_value());
        }
        for (int i = 0; i < laender.size(); ++i) {
            LandZeile* z = laender.at(i);
            z->nummer->setText(QString::number(i + 1));
            z->entfernen->setVisible(laender.size() > 1);
            const QString code = z->code.trimmed();
            const std::optional<UicLand> land = uicLandZuIso(code);
            if (land) {
                z->land->setIcon(QIcon());
                z->land->setText(flaggeAusIso(code) + u' ' + land->uic + QStringLiteral(" · ") + land->iso +
                                 QStringLiteral(" – ") + land->name);
            } else {
                z->land->setIcon(VeylIcons::icon(QStringLiteral("search"), VeylContext::colors(q).primary, 18));
                z->land->setText(code.isEmpty() ? QStringLiteral("5. Land suchen")
                                                : QStringLiteral("5. ") + code + QStringLiteral(" – unbekannter Code"));
            }
        }
        weiteresLand->setVisible(laender.size() < kMaxLaender);

        const qsizetype n = loks.size();
        lokHinweis->setText(n == 0 ? QStringLiteral("Noch keine Lok erfasst. Ohne Lok bleiben die Spalte „Arbeitende "
                                                    "Triebfahrzeuge“ und die Tabelle leer.")
                                   : QStringLiteral("Die Werte fließen in die Spalte a der Felder 19–23 ein."));
        blattHinweis->setVisible(n > 5);
        if (n > 5) {
            const qsizetype blaetter = (n + 4) / 5;
            blattHinweis->setText(QStringLiteral("Der Vordruck hat fünf Zeilen. Bei %1 Triebfahrzeugen entstehen %2 "
                                                 "Blätter des Bremszettels, jeweils mit „Blatt x von y“ gekennzeichnet.")
                                      .arg(n)
                                      .arg(blaetter));
        }
        const QString einheitText = einheit == ParkingBrakeUnit::tonnes ? QStringLiteral("t") : QStringLiteral("kN");
        for (int i = 0; i < loks.size(); ++i) {
            LokZeile* z = loks.at(i);
            z->f.nummerKreis->setText(QString::number(i + 1));
            z->f.titel->setText(QStringLiteral("28. Position %1 ab Zugspitze").arg(i + 1));
            z->festhalteSuffix->setText(einheitText);
            z->f.datenbankHinweis->setVisible(z->datenbank.has_value());
        }
        lokKnoepfe->setVisible(loks.size() < kMaxLoks);

        datumKnopf->setText(datum ? datum->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("63. Datum"));
        zeitKnopf->setText(zeit ? zeit->toString(QStringLiteral("HH:mm")) : QStringLiteral("64. Zeit"));
    }

    // ---- country lines ----

    LandZeile* neueLandZeile(const QString& code, const QString& kategorie, const QString& vmax)
    {
        auto* z = new LandZeile;
        z->code = code;
        z->karte = karte(q);
        auto* spalte = new QVBoxLayout(z->karte);
        spalte->setContentsMargins(10, 8, 6, 8);
        spalte->setSpacing(6);
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(8);
        z->nummer = kreis(z->karte);
        kopf->addWidget(z->nummer, 0, Qt::AlignVCenter);
        z->land = new QPushButton(z->karte);
        z->land->setObjectName(QStringLiteral("ibzLandKnopf"));
        z->land->setMinimumHeight(36);
        z->land->setStyleSheet(QStringLiteral("text-align: left; padding-left: 10px;"));
        // A long country name must not widen the form beyond its host.
        z->land->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        kopf->addWidget(z->land, 1);
        z->entfernen = rotLoeschen(QStringLiteral("Land entfernen"), z->karte);
        kopf->addWidget(z->entfernen, 0, Qt::AlignVCenter);
        spalte->addLayout(kopf);

        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(8);
        z->kategorie = zeile(kategorie);
        reihe->addWidget(feld(z->kategorie, QStringLiteral("6. Zugkategorie"), {},
                              QStringLiteral("Zugindex, z. B. ME100")),
                         3, Qt::AlignTop);
        z->vmax = zeile(vmax);
        nurZiffern(z->vmax, 3);
        suffixe.insert(z->vmax, mitSuffix(z->vmax, QStringLiteral("km/h")));
        reihe->addWidget(feld(z->vmax, QStringLiteral("7. vmax"), {}, {},
                              [](const QString& t) { return brwGanzzahlFehler(t, 200, 5, QStringLiteral("km/h")); }),
                         2, Qt::AlignTop);
        spalte->addLayout(reihe);

        QObject::connect(z->land, &QPushButton::clicked, q, [this, z] {
            detach(waehleLand(QPointer<InternationalAngabenFormular>(q), z), q, QStringLiteral("Land wählen"));
        });
        QObject::connect(z->entfernen, &QAbstractButton::clicked, q, [this, z] {
            q->landEntfernen(int(laender.indexOf(z)));
        });
        return z;
    }

    // Drops the checks and units of a card's inputs before the card goes.
    void vergiss(QWidget* karte)
    {
        for (auto it = pruefungen.begin(); it != pruefungen.end();)
            it = karte->isAncestorOf(it.key()) ? pruefungen.erase(it) : std::next(it);
        for (auto it = suffixe.begin(); it != suffixe.end();)
            it = karte->isAncestorOf(it.key()) ? suffixe.erase(it) : std::next(it);
    }

    void landAnhaengen(LandZeile* z, bool lauschen)
    {
        laender.append(z);
        landSpalte->addWidget(z->karte);
        z->karte->show();
        if (lauschen) {
            lausche(z->kategorie);
            lausche(z->vmax);
        }
    }

    static QCoro::Task<void> waehleLand(QPointer<InternationalAngabenFormular> self, LandZeile* z)
    {
        const std::optional<UicLand> land = co_await showLandSuche(QPointer<QWidget>(self.data()));
        if (!self || !land || !self->d->laender.contains(z))
            co_return;
        z->code = land->iso;
        self->d->eingabe();
    }

    // ---- locomotive lines ----

    QString lokBremsstellungFuerZug() const
    {
        return bremsstellung == BrakeSheetBrakePosition::g ? QStringLiteral("G") : QStringLiteral("P");
    }

    LokZeile* neueLokZeile(BrakeSheetLocoRow row, std::optional<VeylMap> datenbank)
    {
        auto* z = new LokZeile;
        z->row = std::move(row);
        z->datenbank = std::move(datenbank);
        LokFelder& f = z->f;
        z->karte = karte(q);
        auto* spalte = new QVBoxLayout(z->karte);
        spalte->setContentsMargins(10, 8, 6, 10);
        spalte->setSpacing(6);

        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(8);
        f.nummerKreis = kreis(z->karte);
        kopf->addWidget(f.nummerKreis, 0, Qt::AlignVCenter);
        f.titel = titelZeile(QString(), z->karte);
        kopf->addWidget(f.titel, 1);
        auto* entfernen = rotLoeschen(QStringLiteral("Triebfahrzeug entfernen"), z->karte);
        f.entfernen = entfernen;
        kopf->addWidget(entfernen, 0, Qt::AlignVCenter);
        spalte->addLayout(kopf);

        auto* nummer = new VeylWagonNumberField(VeylWagonNumberFieldOptions{.showCheckDigit = false}, q);
        nummer->setText(z->row.number);
        nummer->setPlaceholderText(QStringLiteral("91 80 6185 123-7"));
        nummer->setMinimumHeight(36);
        f.nummer = nummer;
        spalte->addWidget(feld(f.nummer, QStringLiteral("29. Nummer"), QStringLiteral("ibzLok"), {},
                               [](const QString& t) { return brwLoknummerFehler(t); }));

        auto paar = [&](QWidget* links, QWidget* rechts) {
            auto* reihe = new QHBoxLayout;
            reihe->setSpacing(8);
            reihe->addWidget(links, 1, Qt::AlignTop);
            reihe->addWidget(rechts, 1, Qt::AlignTop);
            spalte->addLayout(reihe);
        };

        f.baureihe = zeile(z->row.series);
        f.achsen = zeile(z->row.axleCount);
        nurZiffern(f.achsen, 2);
        paar(feld(f.baureihe, QStringLiteral("30. Baureihe"), QStringLiteral("ibzLok")),
             feld(f.achsen, QStringLiteral("31. Radsätze"), QStringLiteral("ibzLok"), {},
                  [](const QString& t) { return brwGanzzahlFehler(t, 24, 2); }));

        f.laenge = zeile(z->row.lengthOverBuffers);
        f.laenge->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), f.laenge));
        suffixe.insert(f.laenge, mitSuffix(f.laenge, QStringLiteral("m")));
        f.gewicht = zeile(z->row.totalWeightKg);
        nurZiffern(f.gewicht, 6);
        suffixe.insert(f.gewicht, mitSuffix(f.gewicht, QStringLiteral("kg")));
        paar(feld(f.laenge, QStringLiteral("32. LüP"), QStringLiteral("ibzLok"), {},
                  [](const QString& t) { return brwKommazahlFehler(t); }),
             feld(f.gewicht, QStringLiteral("33. Gewicht"), QStringLiteral("ibzLok"), {},
                  [](const QString& t) { return brwGanzzahlFehler(t, 300000, 1000, QStringLiteral("kg")); }));

        f.bremssohle = new KurzAuswahl(q);
        f.bremssohle->setMinimumHeight(36);
        fuelleLokAuswahl(f.bremssohle, sohlen(), true, z->row.brakeBlockType);
        f.bremsstellung = new KurzAuswahl(q);
        f.bremsstellung->setMinimumHeight(36);
        fuelleLokAuswahl(f.bremsstellung, alsPaare(lokBremsstellungen()), false, z->row.brakePosition);
        paar(feld(f.bremssohle, QStringLiteral("34. Bremssohle"), QStringLiteral("ibzBremssohle")),
             feld(f.bremsstellung, QStringLiteral("35. Bremsstellung"), QStringLiteral("ibzLokBremsstellung")));

        f.bremsgewicht = zeile(z->row.brakeWeightT);
        nurZiffern(f.bremsgewicht, 3);
        suffixe.insert(f.bremsgewicht, mitSuffix(f.bremsgewicht, QStringLiteral("t")));
        f.festhaltekraft = zeile(z->row.parkingBrakeForce);
        nurZiffern(f.festhaltekraft, 4);
        z->festhalteSuffix = mitSuffix(f.festhaltekraft, QString());
        suffixe.insert(f.festhaltekraft, z->festhalteSuffix);
        paar(feld(f.bremsgewicht, QStringLiteral("36. Bremsgewicht"), QStringLiteral("ibzLokBremsstellung"), {},
                  [](const QString& t) { return brwGanzzahlFehler(t, 400, 1, QStringLiteral("t")); }),
             feld(f.festhaltekraft, QStringLiteral("36a. Festhaltekr."), QStringLiteral("ibzFesthaltekraft"), {},
                  [](const QString& t) { return brwGanzzahlFehler(t, 1000, 1); }));
        f.datenbankHinweis = notiz(QStringLiteral("Feld 36 folgt der Bremsstellung – die App holt das dazu "
                                                  "angeschriebene Bremsgewicht aus der Lok-Datenbank."),
                                   z->karte);
        spalte->addWidget(f.datenbankHinweis);

        f.bemerkungen = zeile(z->row.remarks);
        spalte->addWidget(feld(f.bemerkungen, QStringLiteral("37. Bemerkungen"), QStringLiteral("ibzLokBemerkung")));

        QObject::connect(entfernen, &QAbstractButton::clicked, q, [this, z] { q->lokEntfernen(int(loks.indexOf(z))); });
        QObject::connect(f.bremssohle, &QComboBox::activated, q, [this, z] {
            aendere([z] { z->row.brakeBlockType = z->f.bremssohle->currentData(kFuellRolle).toString(); });
        });
        QObject::connect(f.bremsstellung, &QComboBox::activated, q, [this, z] {
            bremsstellungGewechselt(z, z->f.bremsstellung->currentData(kFuellRolle).toString());
        });
        return z;
    }

    void lokAnhaengen(LokZeile* z)
    {
        loks.append(z);
        lokSpalte->addWidget(z->karte);
        z->karte->show();
        for (QLineEdit* edit : {z->f.nummer, z->f.baureihe, z->f.achsen, z->f.laenge, z->f.gewicht,
                                z->f.bremsgewicht, z->f.festhaltekraft, z->f.bemerkungen})
            lausche(edit);
    }

    void bremsstellungGewechselt(LokZeile* z, const QString& wert)
    {
        if (wert == z->row.brakePosition)
            return;
        aendere([&] {
            z->row.brakePosition = wert;
            if (z->datenbank) {
                z->f.bremsgewicht->setText(
                    InternationalBrakeSheetMapper::locoFromDatabase(*z->datenbank, wert, 1).brakeWeightT);
            } else if (!z->f.bremsgewicht->text().trimmed().isEmpty()) {
                z->f.bremsgewicht->clear();
            }
        });
    }

    static QCoro::Task<void> ausDatenbankWaehlen(QPointer<InternationalAngabenFormular> self)
    {
        std::function<QCoro::Task<std::optional<VeylMap>>(QPointer<QWidget>)> wahl = self->d->args.lokWahl;
        std::optional<VeylMap> record;
        if (wahl)
            record = co_await wahl(QPointer<QWidget>(self.data()));
        else
            record = co_await showLocoPicker(QPointer<QWidget>(self.data()));
        if (!self || !record || self->d->loks.size() >= kMaxLoks)
            co_return;
        Private* p = self->d.get();
        const BrakeSheetLocoRow row = InternationalBrakeSheetMapper::locoFromDatabase(
            *record, p->lokBremsstellungFuerZug(), int(p->loks.size()) + 1);
        LokZeile* z = p->neueLokZeile(row, std::move(*record));
        p->aendere([p, z] { p->lokAnhaengen(z); });
    }

    // ---- verification ----

    static QCoro::Task<void> datumWaehlen(QPointer<InternationalAngabenFormular> self)
    {
        const QDate heute = self->d->jetzt().date();
        const QDate start = self->d->datum.value_or(heute);
        const std::optional<QDate> gewaehlt = co_await showVeylDatePicker(
            self.data(), start, QDate(heute.year() - 1, 1, 1), QDate(heute.year() + 2, 1, 1));
        if (!self || !gewaehlt)
            co_return;
        Private* p = self->d.get();
        p->aendere([p, gewaehlt] { p->datum = *gewaehlt; });
    }

    static QCoro::Task<void> zeitWaehlen(QPointer<InternationalAngabenFormular> self)
    {
        const QTime start = self->d->zeit.value_or(self->d->jetzt().time());
        const std::optional<QTime> gewaehlt = co_await showVeylTimePicker(self.data(), QTime(start.hour(), start.minute()));
        if (!self || !gewaehlt)
            co_return;
        Private* p = self->d.get();
        p->aendere([p, gewaehlt] { p->zeit = QTime(gewaehlt->hour(), gewaehlt->minute()); });
    }

    // ---- taking over options ----

    void uebernimm(const InternationalExportOptions& o)
    {
        sprache = o.language;
        mappe = o.wagonListAsWorkbook;
        einheit = o.parkingBrakeUnit;
        bremsstellung = o.brakePosition;
        gefahrgut->setChecked(o.hasDangerousGoods);
        aussergewoehnlich->setChecked(o.hasExceptionalConsignment);
        zusatzdokumente->setChecked(o.hasAdditionalDocuments);
        abfall->setChecked(o.hasWasteTransports);
        bremshundertstel->setText(o.requiredBrakePercentage);
        aussteller->setText(o.issuingRu);
        streckenklasse->setText(o.requiredLineCategory);
        bemerkungen->setPlainText(o.remarksDuringRun);
        besonderheiten->setPlainText(o.trainSpecifics);
        geprueftVon->setText(o.verifiedBy);
        anmerkung->setPlainText(o.note);
        etcsKategorie->setText(o.etcsTrainCategory);
        etcsVmax->setText(o.etcsVmax);
        for (const BrakeSheetLocoRow& row : o.locomotives)
            lokAnhaengen(neueLokZeile(row, std::nullopt));
        const qsizetype n = std::max<qsizetype>(
            {o.countryCodes.size(), o.trainCategories.size(), o.vmaxPerCountry.size(), qsizetype(1)});
        for (qsizetype i = 0; i < n; ++i)
            landAnhaengen(neueLandZeile(o.countryCodes.value(i), o.trainCategories.value(i), o.vmaxPerCountry.value(i)),
                          false);

        const QStringList teile = o.verificationDate.split(u'.');
        if (teile.size() == 3) {
            bool okT = false, okM = false, okJ = false;
            const int tag = teile.at(0).toInt(&okT);
            const int monat = teile.at(1).toInt(&okM);
            const int jahr = teile.at(2).toInt(&okJ);
            const QDate d(jahr, monat, tag);
            if (okT && okM && okJ && d.isValid())
                datum = d;
        }
        const QStringList uhr = o.verificationTime.split(u':');
        if (uhr.size() == 2) {
            bool okH = false, okM = false;
            const QTime t(uhr.at(0).toInt(&okH), uhr.at(1).toInt(&okM));
            if (okH && okM && t.isValid())
                zeit = t;
        }
    }
};

// ---- the form ---------------------------------------------------------------------

InternationalAngabenFormular::InternationalAngabenFormular(Args args, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->args = std::move(args);
    setObjectName(QStringLiteral("InternationalAngabenFormular"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // 1. what comes from the list
    auto* info = new QHBoxLayout;
    info->setSpacing(8);
    info->addWidget(new VeylIconView(QStringLiteral("info"), 18, this), 0, Qt::AlignTop);
    info->addWidget(notiz(QStringLiteral("Zugnummer, Datum, Bahnhöfe, alle Wagenzeilen und sämtliche Summen werden aus "
                                         "der Wagenliste übernommen. Hier stehen nur die Angaben, die dort nicht "
                                         "drinstehen."),
                          this),
                    1);
    layout->addLayout(info);

    // 2. language
    d->abschnitt(layout, QStringLiteral("Sprache des Formulars"), {}, false);
    d->spracheBox = new QComboBox(this);
    d->spracheBox->setMinimumHeight(36);
    for (BrakeSheetLanguage s : brakeSheetLanguages())
        d->spracheBox->addItem(enumLabel(s), enumName(s));
    layout->addWidget(d->spracheBox);

    // 3. workbook switch
    auto* mappeZeile = new QHBoxLayout;
    auto* mappeText = new QVBoxLayout;
    mappeText->setSpacing(0);
    mappeText->addWidget(VeylStyle::label(QStringLiteral("Wagenliste als Excel-Mappe"), "bodyMedium", this));
    mappeText->addWidget(notiz(QStringLiteral("Der Bremszettel bleibt als PDF – er ist ein Formular, keine Tabelle."), this));
    mappeZeile->addLayout(mappeText, 1);
    d->mappeSchalter = new VeylSwitch(this);
    d->mappeSchalter->setCheckable(true);
    mappeZeile->addWidget(d->mappeSchalter, 0, Qt::AlignVCenter);
    layout->addLayout(mappeZeile);

    // 4. train data
    d->abschnitt(layout, QStringLiteral("Zugangaben"));
    d->aussteller = d->zeile();
    layout->addWidget(d->feld(d->aussteller, QStringLiteral("1. Aussteller-EVU"), QStringLiteral("ibzAussteller"),
                              QStringLiteral("Eigenes Unternehmen")));
    d->bremshundertstel = d->zeile();
    nurZiffern(d->bremshundertstel, 3);
    d->suffixe.insert(d->bremshundertstel, mitSuffix(d->bremshundertstel, QStringLiteral("%")));
    layout->addWidget(d->feld(d->bremshundertstel, QStringLiteral("25. Erforderliche Bremshundertstel"),
                              QStringLiteral("ibzErfBrh"), QStringLiteral("Aus der Strecke"),
                              [](const QString& t) { return brwGanzzahlFehler(t, 250, 1, QStringLiteral("%")); }));
    auto* nebeneinander = new QHBoxLayout;
    nebeneinander->setSpacing(8);
    QList<std::pair<QString, QString>> stellungen;
    for (BrakeSheetBrakePosition b : brakeSheetBrakePositions())
        stellungen.append({enumName(b), enumLabel(b)});
    d->zugBremsstellung = auswahl(stellungen, this);
    d->zugBremsstellung->setMinimumHeight(36);
    nebeneinander->addWidget(d->feld(d->zugBremsstellung, QStringLiteral("15. Bremsstellung"),
                                     QStringLiteral("ibzBremsstellung"), QStringLiteral("G, P, G+P, LL+P, R")),
                             1, Qt::AlignTop);
    d->streckenklasse = d->zeile();
    d->streckenklasse->setMaxLength(2);
    d->streckenklasse->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Ea-e0-9]{0,2}")), d->streckenklasse));
    formatiereEingabe(d->streckenklasse, &GrossschreibungFormatter::formatEditUpdate);
    nebeneinander->addWidget(d->feld(d->streckenklasse, QStringLiteral("14. Streckenklasse"),
                                     QStringLiteral("ibzStreckenklasse"), QStringLiteral("leer = berechnet"),
                                     [](const QString& t) { return brwStreckenklasseFehler(t); }),
                             1, Qt::AlignTop);
    layout->addLayout(nebeneinander);
    auto* einheitKopf = new QHBoxLayout;
    einheitKopf->setSpacing(4);
    einheitKopf->addWidget(VeylStyle::label(QStringLiteral("21. Festhaltekraft angeben in"), "bodySmall", this));
    einheitKopf->addWidget(new BrwHilfeButton(QStringLiteral("ibzFesthaltekraft")));
    einheitKopf->addStretch(1);
    layout->addLayout(einheitKopf);
    d->einheitWahl = new VeylSegmentedChoice({QStringLiteral("t"), QStringLiteral("kN")}, 1, this);
    layout->addWidget(d->einheitWahl, 0, Qt::AlignLeft);
    layout->addWidget(notiz(QStringLiteral("Die Einheit gilt für die Felder 21, 36a und 53 gemeinsam."), this));

    // 5. countries
    d->abschnitt(layout, QStringLiteral("Länder, Zugkategorie und vmax (Felder 5–7)"), QStringLiteral("ibzLaender"));
    layout->addWidget(notiz(QStringLiteral("Eine Zeile je Land, in der Reihenfolge des Laufwegs. Diese Angaben stehen "
                                           "im Fahrplan – die App kann sie nicht herleiten."),
                            this));
    d->landSpalte = new QVBoxLayout;
    d->landSpalte->setSpacing(8);
    layout->addLayout(d->landSpalte);
    d->weiteresLand = VeylStyle::textButton(QStringLiteral("Weiteres Land"), this);
    symbol(d->weiteresLand, QStringLiteral("add"));
    layout->addWidget(d->weiteresLand, 0, Qt::AlignLeft);
    auto* etcs = new QHBoxLayout;
    etcs->setSpacing(8);
    auto* etcsLabel = titelZeile(QStringLiteral("ETCS"), this);
    etcsLabel->setWordWrap(false);
    // In line with the inputs, below their titles.
    etcsLabel->setContentsMargins(0, etcsLabel->fontMetrics().height() + 18, 0, 0);
    etcs->addWidget(etcsLabel, 0, Qt::AlignTop);
    d->etcsKategorie = d->zeile();
    etcs->addWidget(d->feld(d->etcsKategorie, QStringLiteral("6. Zugkategorie")), 3, Qt::AlignTop);
    d->etcsVmax = d->zeile();
    nurZiffern(d->etcsVmax, 3);
    d->suffixe.insert(d->etcsVmax, mitSuffix(d->etcsVmax, QStringLiteral("km/h")));
    etcs->addWidget(d->feld(d->etcsVmax, QStringLiteral("7. vmax"), {}, {},
                            [](const QString& t) { return brwGanzzahlFehler(t, 200, 5, QStringLiteral("km/h")); }),
                    2, Qt::AlignTop);
    layout->addLayout(etcs);
    layout->addWidget(notiz(QStringLiteral("Nur ausfüllen, wenn der Zug auch ETCS-geführt fährt."), this));

    // 6. remarks
    d->abschnitt(layout, QStringLiteral("Bemerkungen (Felder 8 / 9)"));
    d->bemerkungen = zweiZeilen(this);
    layout->addWidget(d->feld(d->bemerkungen, QStringLiteral("8. Bemerkungen während der Fahrt"),
                              QStringLiteral("ibzBemerkungen")));
    d->besonderheiten = zweiZeilen(this);
    layout->addWidget(d->feld(d->besonderheiten, QStringLiteral("9. Besonderheiten des Zuges"),
                              QStringLiteral("ibzBesonderheiten")));

    // 7. check boxes
    d->abschnitt(layout, QStringLiteral("Angaben zum Zug (Felder 10–13)"), QStringLiteral("ibzAnkreuzfelder"));
    auto ankreuz = [&](const QString& text, const QString& hilfe) {
        auto* box = new QCheckBox(this);
        box->setAccessibleName(text);
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(8);
        reihe->addWidget(box, 0, Qt::AlignVCenter);
        reihe->addWidget(new UmbruchText(text, box, this), 1);
        reihe->addWidget(new BrwHilfeButton(hilfe), 0, Qt::AlignVCenter);
        layout->addLayout(reihe);
        return box;
    };
    d->gefahrgut = ankreuz(QStringLiteral("10. Gefahrgut im Zug"), QStringLiteral("ibzAnkreuzfelder"));
    d->aussergewoehnlich = ankreuz(QStringLiteral("11. Außergewöhnliche Sendung im Zug"),
                                   QStringLiteral("ibzAussergewoehnlichWagen"));
    d->zusatzdokumente = ankreuz(QStringLiteral("12. Zusätzliche Dokumente über Einschränkungen hinzugefügt"),
                                 QStringLiteral("ibzAnkreuzfelder"));
    d->abfall = ankreuz(QStringLiteral("13. Abfalltransporte im Zug"), QStringLiteral("ibzAnkreuzfelder"));

    // 8. verification
    d->abschnitt(layout, QStringLiteral("Überprüfung (Felder 63–66 / 41–44)"));
    layout->addWidget(notiz(QStringLiteral("Nur ausfüllen, wenn das Dokument nachträglich geändert oder geprüft wurde. "
                                           "Die Begründung gehört dann dazu."),
                            this));
    d->geprueftVon = d->zeile();
    layout->addWidget(d->feld(d->geprueftVon, QStringLiteral("65. Überprüft von"), QStringLiteral("ibzPruefung")));
    auto* wann = new QHBoxLayout;
    wann->setSpacing(8);
    d->datumKnopf = VeylStyle::outlinedButton(QString(), this);
    symbol(d->datumKnopf, QStringLiteral("event"));
    d->zeitKnopf = VeylStyle::outlinedButton(QString(), this);
    symbol(d->zeitKnopf, QStringLiteral("schedule"));
    wann->addWidget(d->datumKnopf, 1);
    wann->addWidget(d->zeitKnopf, 1);
    layout->addLayout(wann);
    d->anmerkung = zweiZeilen(this);
    layout->addWidget(d->feld(d->anmerkung, QStringLiteral("66. Anmerkung")));

    // 9. locomotives
    d->abschnitt(layout, QStringLiteral("Arbeitende Triebfahrzeuge (Felder 28–37)"), QStringLiteral("ibzLok"));
    d->lokHinweis = notiz(QString(), this);
    layout->addWidget(d->lokHinweis);
    d->blattHinweis = notiz(QString(), this);
    VeylStyle::setTone(d->blattHinweis, "warning");
    layout->addWidget(d->blattHinweis);
    d->lokSpalte = new QVBoxLayout;
    d->lokSpalte->setSpacing(8);
    layout->addLayout(d->lokSpalte);
    d->lokKnoepfe = new QWidget(this);
    auto* knoepfe = new QHBoxLayout(d->lokKnoepfe);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    knoepfe->setSpacing(8);
    d->ausDatenbank = VeylStyle::outlinedButton(QStringLiteral("Aus Lok-Datenbank"), d->lokKnoepfe);
    symbol(d->ausDatenbank, QStringLiteral("storage"));
    d->manuell = VeylStyle::outlinedButton(QStringLiteral("Manuell"), d->lokKnoepfe);
    symbol(d->manuell, QStringLiteral("edit"));
    knoepfe->addWidget(d->ausDatenbank, 1);
    knoepfe->addWidget(d->manuell, 1);
    layout->addWidget(d->lokKnoepfe);

    // Start: the options, or the presets and one empty country.
    if (d->args.initialOptions) {
        d->uebernimm(*d->args.initialOptions);
    } else {
        d->aussteller->setText(d->args.defaultIssuer);
        d->geprueftVon->setText(d->args.defaultVerifiedBy);
        d->gefahrgut->setChecked(d->args.defaultDangerousGoods);
        d->aussergewoehnlich->setChecked(d->args.defaultExceptionalConsignment);
        d->landAnhaengen(d->neueLandZeile({}, {}, {}), false);
    }
    d->spracheBox->setCurrentIndex(int(brakeSheetLanguages().indexOf(d->sprache)));
    d->mappeSchalter->setChecked(d->mappe);
    d->einheitWahl->setSelectedIndex(int(parkingBrakeUnits().indexOf(d->einheit)));
    d->zugBremsstellung->setCurrentIndex(int(brakeSheetBrakePositions().indexOf(d->bremsstellung)));

    // The inputs' listeners, once their start texts are in.
    for (QLineEdit* edit : {d->bremshundertstel, d->aussteller, d->streckenklasse, d->geprueftVon, d->etcsKategorie,
                            d->etcsVmax})
        d->lausche(edit);
    for (QPlainTextEdit* edit : {d->bemerkungen, d->besonderheiten, d->anmerkung})
        d->lausche(edit);
    for (LandZeile* z : d->laender) {
        d->lausche(z->kategorie);
        d->lausche(z->vmax);
    }

    connect(d->spracheBox, &QComboBox::activated, this, [this](int i) {
        d->aendere([this, i] { d->sprache = brakeSheetLanguages().value(i, BrakeSheetLanguage::de); });
    });
    connect(d->mappeSchalter, &QAbstractButton::toggled, this,
            [this](bool an) { d->aendere([this, an] { d->mappe = an; }); });
    connect(d->zugBremsstellung, &QComboBox::activated, this, [this](int i) {
        d->aendere([this, i] { d->bremsstellung = brakeSheetBrakePositions().value(i, BrakeSheetBrakePosition::g); });
    });
    connect(d->einheitWahl, &VeylSegmentedChoice::selectionChanged, this, [this](int i) {
        d->aendere([this, i] { d->einheit = parkingBrakeUnits().value(i, ParkingBrakeUnit::kiloNewton); });
    });
    for (QCheckBox* box : {d->gefahrgut, d->aussergewoehnlich, d->zusatzdokumente, d->abfall})
        connect(box, &QCheckBox::toggled, this, [this] { d->aendere([] {}); });
    connect(d->weiteresLand, &QPushButton::clicked, this, [this] { landHinzufuegen(); });
    connect(d->manuell, &QPushButton::clicked, this, [this] { manuellHinzufuegen(); });
    connect(d->ausDatenbank, &QPushButton::clicked, this, [this] {
        detach(Private::ausDatenbankWaehlen(QPointer<InternationalAngabenFormular>(this)), this,
               QStringLiteral("Lok aus Datenbank"));
    });
    connect(d->datumKnopf, &QPushButton::clicked, this, [this] {
        detach(Private::datumWaehlen(QPointer<InternationalAngabenFormular>(this)), this, QStringLiteral("Datum"));
    });
    connect(d->zeitKnopf, &QPushButton::clicked, this, [this] {
        detach(Private::zeitWaehlen(QPointer<InternationalAngabenFormular>(this)), this, QStringLiteral("Zeit"));
    });

    d->auffrischen();
    // The host holds a value even when the user changes nothing.
    QTimer::singleShot(0, this, [this] { d->melde(); });
}

InternationalAngabenFormular::~InternationalAngabenFormular()
{
    // The cards are children of the form; only the line records are ours.
    qDeleteAll(d->laender);
    qDeleteAll(d->loks);
}

InternationalExportOptions InternationalAngabenFormular::optionen() const
{
    return d->optionen();
}

void InternationalAngabenFormular::landHinzufuegen()
{
    if (d->laender.size() >= kMaxLaender)
        return;
    LandZeile* z = d->neueLandZeile({}, {}, {});
    d->aendere([this, z] { d->landAnhaengen(z, true); });
}

void InternationalAngabenFormular::landEntfernen(int index)
{
    if (index < 0 || index >= d->laender.size() || d->laender.size() <= 1)
        return;
    LandZeile* z = d->laender.at(index);
    d->vergiss(z->karte);
    d->aendere([this, index] { d->laender.removeAt(index); });
    z->karte->hide();
    z->karte->deleteLater();
    delete z;
}

void InternationalAngabenFormular::manuellHinzufuegen()
{
    if (d->loks.size() >= kMaxLoks)
        return;
    BrakeSheetLocoRow row;
    row.position = QString::number(d->loks.size() + 1);
    row.brakePosition = d->lokBremsstellungFuerZug();
    LokZeile* z = d->neueLokZeile(row, std::nullopt);
    d->aendere([this, z] { d->lokAnhaengen(z); });
}

void InternationalAngabenFormular::lokEntfernen(int index)
{
    if (index < 0 || index >= d->loks.size())
        return;
    LokZeile* z = d->loks.at(index);
    d->vergiss(z->karte);
    d->aendere([this, index] {
        d->loks.removeAt(index);
        for (int i = 0; i < d->loks.size(); ++i)
            d->loks.at(i)->row.position = QString::number(i + 1);
    });
    z->karte->hide();
    z->karte->deleteLater();
    delete z;
}

QComboBox* InternationalAngabenFormular::sprache() const { return d->spracheBox; }
QAbstractButton* InternationalAngabenFormular::mappe() const { return d->mappeSchalter; }
QLineEdit* InternationalAngabenFormular::aussteller() const { return d->aussteller; }
QLineEdit* InternationalAngabenFormular::bremshundertstel() const { return d->bremshundertstel; }
QComboBox* InternationalAngabenFormular::zugBremsstellung() const { return d->zugBremsstellung; }
QLineEdit* InternationalAngabenFormular::streckenklasse() const { return d->streckenklasse; }
VeylSegmentedChoice* InternationalAngabenFormular::einheit() const { return d->einheitWahl; }
int InternationalAngabenFormular::landZahl() const { return int(d->laender.size()); }
QPushButton* InternationalAngabenFormular::weiteresLand() const { return d->weiteresLand; }
QLineEdit* InternationalAngabenFormular::etcsKategorie() const { return d->etcsKategorie; }
QLineEdit* InternationalAngabenFormular::etcsVmax() const { return d->etcsVmax; }
QPlainTextEdit* InternationalAngabenFormular::bemerkungen() const { return d->bemerkungen; }
QPlainTextEdit* InternationalAngabenFormular::besonderheiten() const { return d->besonderheiten; }
QCheckBox* InternationalAngabenFormular::gefahrgut() const { return d->gefahrgut; }
QCheckBox* InternationalAngabenFormular::aussergewoehnlich() const { return d->aussergewoehnlich; }
QCheckBox* InternationalAngabenFormular::zusatzdokumente() const { return d->zusatzdokumente; }
QCheckBox* InternationalAngabenFormular::abfall() const { return d->abfall; }
QLineEdit* InternationalAngabenFormular::geprueftVon() const { return d->geprueftVon; }
QPushButton* InternationalAngabenFormular::datum() const { return d->datumKnopf; }
QPushButton* InternationalAngabenFormular::zeit() const { return d->zeitKnopf; }
QPlainTextEdit* InternationalAngabenFormular::anmerkung() const { return d->anmerkung; }
QLabel* InternationalAngabenFormular::lokHinweis() const { return d->lokHinweis; }
QLabel* InternationalAngabenFormular::blattHinweis() const { return d->blattHinweis; }
int InternationalAngabenFormular::lokZahl() const { return int(d->loks.size()); }
QPushButton* InternationalAngabenFormular::ausDatenbank() const { return d->ausDatenbank; }
QPushButton* InternationalAngabenFormular::manuell() const { return d->manuell; }

InternationalAngabenFormular::LandFelder InternationalAngabenFormular::land(int index) const
{
    const LandZeile* z = d->laender.value(index);
    if (!z)
        return {};
    return LandFelder{z->nummer, z->land, z->entfernen, z->kategorie, z->vmax};
}

InternationalAngabenFormular::LokFelder InternationalAngabenFormular::lok(int index) const
{
    const LokZeile* z = d->loks.value(index);
    return z ? z->f : LokFelder{};
}

QString InternationalAngabenFormular::meldung(const QWidget* eingabe) const
{
    const auto it = d->pruefungen.constFind(eingabe);
    if (it == d->pruefungen.constEnd() || it->label->isHidden())
        return {};
    return it->label->text();
}

QString InternationalAngabenFormular::suffix(const QLineEdit* eingabe) const
{
    const QLabel* label = d->suffixe.value(eingabe);
    return label ? label->text() : QString();
}

} // namespace veyl::legacy::wagon_list_pro
