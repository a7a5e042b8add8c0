#include "nxb_export_dialog.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"

#include "adaptive/veyl_context.h"
#include "errors/failure_text.h"
#include "components/veyl_controls.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"
#include "prefs/preferences.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

// Runs the step once the event loop turns (a timer of its own, so that it
// also runs inside a waiting loop of the caller); never after the dialog is gone.
template <typename F>
void nachDemOeffnen(QObject* owner, F step)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, step] {
        timer->deleteLater();
        step();
    });
    timer->start(0);
}


const QColor kWarnOrange(0xEF, 0x6C, 0x00);

QLabel* ueberschrift(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "labelLarge", parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    VeylStyle::setTone(label, "primary");
    return label;
}

QLabel* hinweis(const QString& text, QWidget* parent)
{
    auto* label = VeylStyle::label(text, "bodySmall", parent);
    label->setWordWrap(true);
    VeylStyle::setTone(label, "muted");
    return label;
}

// A single-line field with its label and an optional help line.
QWidget* feld(const QString& label, QLineEdit*& edit, const QString& hilfe, QWidget* parent,
              const QString& icon = {})
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(2);
    layout->addWidget(VeylStyle::label(label, "labelMedium", holder));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    if (!icon.isEmpty()) {
        auto* view = new VeylIconView(icon, 20, holder);
        view->setColorPicker([](const VeylColors& colors) { return colors.textMuted; });
        row->addWidget(view);
    }
    edit = new QLineEdit(holder);
    edit->setAccessibleName(label);
    row->addWidget(edit, 1);
    layout->addLayout(row);
    if (!hilfe.isEmpty())
        layout->addWidget(hinweis(hilfe, holder));
    return holder;
}

// A row of chips of which exactly one is selected.
template <typename T>
QWidget* chips(const QString& label, const std::vector<std::pair<T, QString>>& werte, T start,
               std::map<T, QAbstractButton*>& knoepfe, std::function<void(T)> gewaehlt, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 4, 0, 6);
    layout->setSpacing(4);
    auto* titel = VeylStyle::label(label, "labelMedium", holder);
    titel->setWordWrap(true);
    layout->addWidget(titel);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* gruppe = new QButtonGroup(holder);
    gruppe->setExclusive(true);
    for (const auto& [wert, text] : werte) {
        auto* chip = new VeylChip(text, {}, holder);
        chip->setCheckable(true);
        chip->setChecked(wert == start);
        gruppe->addButton(chip);
        knoepfe[wert] = chip;
        row->addWidget(chip);
        QObject::connect(chip, &QAbstractButton::clicked, holder, [chip, gewaehlt, wert = wert] {
            // Tapping the selected chip keeps it selected.
            chip->setChecked(true);
            gewaehlt(wert);
        });
    }
    row->addStretch(1);
    layout->addLayout(row);
    return holder;
}

QWidget* schalter(const QString& text, bool an, VeylSwitch*& schalter, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* label = VeylStyle::label(text, "bodyMedium", row);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    schalter = new VeylSwitch(row);
    schalter->setChecked(an);
    schalter->setAccessibleName(text);
    layout->addWidget(schalter, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

bool NxbExportOptions::operator==(const NxbExportOptions& o) const
{
    const docs::NxbWuProtokoll& a = wuProtokoll;
    const docs::NxbWuProtokoll& b = o.wuProtokoll;
    return gleis == o.gleis && ersteller == o.ersteller && tf == o.tf && kast == o.kast && wgp == o.wgp &&
           a.stufe == b.stufe && a.wagenUhrzeit == b.wagenUhrzeit && a.wagenEingeschraenkt == b.wagenEingeschraenkt &&
           a.bremsprobe == b.bremsprobe && a.bremsprobeUhrzeit == b.bremsprobeUhrzeit && a.zuglok == b.zuglok &&
           a.bremsprobeEingeschraenkt == b.bremsprobeEingeschraenkt && a.funktion == b.funktion &&
           a.aussergewoehnlicheTransporte == b.aussergewoehnlicheTransporte &&
           a.zugschlusssignale == b.zugschlusssignale;
}

QString nxbErstellerVorbelegung(const QString& gespeichert, const QString& vorbelegung)
{
    const QString eigen = gespeichert.trimmed();
    return eigen.isEmpty() ? vorbelegung.trimmed() : eigen;
}

NxbExportDialog::NxbExportDialog(prefs::Preferences* preferences, QString schluessel, int wagenAnzahl,
                                 QString ersteller, QStringList wagen, QWidget* parent)
    : QDialog(parent), m_preferences(preferences), m_schluessel(std::move(schluessel))
{
    setObjectName(QStringLiteral("nxbExportDialog"));
    setWindowTitle(QStringLiteral("nxb-Wagenliste"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 12, 12);
    layout->setSpacing(8);

    // Title band.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    auto* zug = new VeylIconView(QStringLiteral("train"), 28, this);
    zug->setColorPicker([this](const VeylColors&) { return VeylContext::colors(this).primary; });
    kopf->addWidget(zug);
    auto* titel = new QVBoxLayout;
    titel->setSpacing(0);
    titel->addWidget(VeylStyle::label(QStringLiteral("nxb-Wagenliste"), "titleMedium", this));
    auto* untertitel = VeylStyle::label(QString::fromUtf8("Angaben für den Fußblock"), "bodySmall", this);
    VeylStyle::setTone(untertitel, "muted");
    titel->addWidget(untertitel);
    kopf->addLayout(titel, 1);
    layout->addLayout(kopf);
    layout->addWidget(VeylStyle::divider(this));

    auto* body = new QWidget;
    body->setFixedWidth(420);
    auto* c = new QVBoxLayout(body);
    c->setContentsMargins(0, 0, 8, 0);
    c->setSpacing(4);

    // 1. The form's rows.
    m_warnung = new QFrame(body);
    m_warnung->setObjectName(QStringLiteral("nxbWarnung"));
    m_warnung->setStyleSheet(QStringLiteral("#nxbWarnung { border: 1px solid %1; border-radius: 8px; }")
                                 .arg(kWarnOrange.name()));
    auto* warnLayout = new QHBoxLayout(m_warnung);
    warnLayout->setContentsMargins(10, 8, 10, 8);
    auto* warnIcon = new VeylIconView(QStringLiteral("warning_amber"), 20, m_warnung);
    warnIcon->setColor(kWarnOrange);
    warnLayout->addWidget(warnIcon, 0, Qt::AlignTop);
    m_warnungsText = VeylStyle::label({}, "bodySmall", m_warnung);
    m_warnungsText->setWordWrap(true);
    m_warnungsText->setStyleSheet(QStringLiteral("color: %1;").arg(kWarnOrange.name()));
    warnLayout->addWidget(m_warnungsText, 1);
    if (wagenAnzahl > kMaxWagen) {
        QString text = QStringLiteral("Die Liste hat ") + QString::number(wagenAnzahl) +
                       QStringLiteral(" Wagen. Auf das nxb-Formular passen ") + QString::number(kMaxWagen) +
                       QStringLiteral(" - die übrigen ") + QString::number(wagenAnzahl - kMaxWagen) +
                       QStringLiteral(" fehlen in der Datei.");
        // Which wagons these are, so that nothing goes out unnoticed.
        QStringList fehlend;
        for (int i = kMaxWagen; i < wagen.size(); ++i)
            fehlend.append(QString::number(i + 1) + QStringLiteral("  ") + wagen.at(i));
        if (!fehlend.isEmpty())
            text += QLatin1Char('\n') + fehlend.join(QLatin1Char('\n'));
        m_warnungsText->setText(text);
        c->addWidget(m_warnung);
    } else {
        m_warnung->hide();
    }

    // 2. The creator.
    c->addWidget(feld(QStringLiteral("Erstellt durch"), m_ersteller, QString::fromUtf8("Steht im Fuß unter „Name:“"),
                      body, QStringLiteral("person")));

    // 3. Handover.
    c->addWidget(ueberschrift(QString::fromUtf8("ÜBERGABE"), body));
    c->addWidget(hinweis(QStringLiteral("Optional - leer gelassene Felder bleiben im Formular frei und können "
                                        "handschriftlich ergänzt werden."),
                         body));
    c->addWidget(feld(QString::fromUtf8("TF (Triebfahrzeugführer)"), m_tf, {}, body));
    c->addWidget(feld(QStringLiteral("KAST (Kastelor)"), m_kast, {}, body));
    c->addWidget(feld(QString::fromUtf8("WGP (Wagenprüfer)"), m_wgp, {}, body));

    // 4. to 13. The WU protocol.
    c->addWidget(VeylStyle::divider(body));
    c->addWidget(ueberschrift(QStringLiteral("WU-PROTOKOLL"), body));
    c->addWidget(hinweis(QString::fromUtf8("Zweites Blatt der Mappe: „Protokoll der betrieblich-technischen "
                                           "Zugvorbereitung\". Diese Angaben stehen in keiner Wagenliste."),
                         body));
    c->addWidget(feld(QStringLiteral("Gleis"), m_gleis, {}, body));
    using docs::NxbBremsprobe;
    using docs::NxbWuFunktion;
    using docs::NxbWuStufe;
    c->addWidget(chips<NxbWuStufe>(QStringLiteral("Wagentechnische Vorbereitung (VDV 758)"),
                                   {{NxbWuStufe::stufe3, QStringLiteral("Stufe 3")},
                                    {NxbWuStufe::stufe3n, QStringLiteral("Stufe 3N (WP)")},
                                    {NxbWuStufe::stufe4, QStringLiteral("Stufe 4")}},
                                   m_stufe, m_stufen, [this](NxbWuStufe s) { m_stufe = s; }, body));
    c->addWidget(feld(QString::fromUtf8("wurde um … Uhr durchgeführt"), m_wuUhrzeit, {}, body));
    c->addWidget(chips<NxbBremsprobe>(QStringLiteral("Bremstechnische Vorbereitung (VDV 757)"),
                                      {{NxbBremsprobe::keine, QStringLiteral("keine")},
                                       {NxbBremsprobe::voll, QStringLiteral("volle Bremsprobe")},
                                       {NxbBremsprobe::vereinfacht, QStringLiteral("vereinfachte Bremsprobe")}},
                                      m_probe, m_proben, [this](NxbBremsprobe p) { m_probe = p; }, body));
    c->addWidget(feld(QString::fromUtf8("wurde um … Uhr"), m_bremsprobeUhrzeit, {}, body));
    c->addWidget(feld(QStringLiteral("Zuglok Tfz-Nr."), m_zuglok, QStringLiteral("Leer = Rangierlok / Bremsprobeanlage"),
                      body));
    c->addWidget(chips<NxbWuFunktion>(QStringLiteral("Funktion"),
                                      {{NxbWuFunktion::pruefer3, QString::fromUtf8("Prüfer Stufe 3")},
                                       {NxbWuFunktion::pruefer4, QString::fromUtf8("Prüfer Stufe 4")},
                                       {NxbWuFunktion::wgp, QStringLiteral("Wgp")},
                                       {NxbWuFunktion::bb, QStringLiteral("BB")}},
                                      m_funktion, m_funktionen, [this](NxbWuFunktion f) { m_funktion = f; }, body));
    c->addWidget(schalter(QString::fromUtf8("Zugschlusssignale ordnungsgemäß angebracht"), true, m_zugschluss, body));
    c->addWidget(schalter(QString::fromUtf8("Außergewöhnliche Transporte im Zug"), false, m_aussergewoehnlich, body));
    c->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    scroll->setFixedWidth(420 + 14);
    layout->addWidget(scroll, 1);

    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    auto* abbrechen = VeylStyle::textButton(QStringLiteral("Abbrechen"), this);
    auto* erstellen = VeylStyle::filledButton(QStringLiteral("Wagenliste erstellen"), this);
    veylOnThemeChange(erstellen, [erstellen] {
        erstellen->setIcon(
            VeylIcons::icon(QStringLiteral("description"), VeylContext::colors(erstellen).onPrimary, 18));
    });
    m_abbrechen = abbrechen;
    m_erstellen = erstellen;
    fuss->addWidget(abbrechen);
    fuss->addWidget(erstellen);
    layout->addLayout(fuss);
    resize(460, 640);

    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(erstellen, &QPushButton::clicked, this, [this] { uebernehmen(); });

    // The Kastelor starts with the list's creator, as given.
    if (!ersteller.isEmpty())
        m_kast->setText(ersteller);
    // The last creator arrives after the first frame and wins over typing.
    nachDemOeffnen(this, [this, ersteller] { ladeLetzteEingabe(ersteller); });
}

QString NxbExportDialog::warnungsText() const
{
    return m_warnung->isHidden() ? QString() : m_warnungsText->text();
}

void NxbExportDialog::ladeLetzteEingabe(const QString& vorbelegung)
{
    try {
        QString gespeichert;
        if (m_preferences) {
            gespeichert = m_preferences->getText(m_schluessel).value_or(QString());
            // The older entry was shared by everyone on the device.
            if (m_schluessel != kBasisSchluessel)
                m_preferences->remove(kBasisSchluessel);
        }
        m_ersteller->setText(nxbErstellerVorbelegung(gespeichert, vorbelegung));
    } catch (...) {
        compat::compatLog(QStringLiteral("Fehler beim Laden des nxb-Erstellers: ") +
                          veylFailureText(std::current_exception()));
    }
    m_geladen = true;
}

void NxbExportDialog::uebernehmen()
{
    const QString ersteller = m_ersteller->text().trimmed();
    if (m_preferences) {
        try {
            if (ersteller.isEmpty())
                m_preferences->remove(m_schluessel);
            else
                m_preferences->setText(m_schluessel, ersteller);
        } catch (...) {
            // Nothing is taken over; the entries stay in the open dialog.
            compat::compatLog(QStringLiteral("Fehler beim Speichern des nxb-Erstellers: ") +
                              veylFailureText(std::current_exception()));
            return;
        }
    }
    docs::NxbWuProtokoll protokoll;
    protokoll.stufe = m_stufe;
    protokoll.wagenUhrzeit = m_wuUhrzeit->text().trimmed();
    protokoll.wagenEingeschraenkt = false;
    protokoll.bremsprobe = m_probe;
    protokoll.bremsprobeUhrzeit = m_bremsprobeUhrzeit->text().trimmed();
    protokoll.zuglok = m_zuglok->text().trimmed();
    protokoll.bremsprobeEingeschraenkt = false;
    protokoll.funktion = m_funktion;
    protokoll.aussergewoehnlicheTransporte = m_aussergewoehnlich->isChecked();
    protokoll.zugschlusssignale = m_zugschluss->isChecked();
    NxbExportOptions optionen;
    optionen.gleis = m_gleis->text().trimmed();
    optionen.wuProtokoll = protokoll;
    optionen.ersteller = ersteller;
    optionen.tf = m_tf->text().trimmed();
    optionen.kast = m_kast->text().trimmed();
    optionen.wgp = m_wgp->text().trimmed();
    m_ergebnis = optionen;
    accept();
}

QCoro::Task<std::optional<NxbExportOptions>> showNxbExportDialog(QPointer<QWidget> context, int wagenAnzahl,
                                                                 QString ersteller, QStringList wagen)
{
    const QString schluessel = compat::Ruduvuza().geraeteSchluessel(NxbExportDialog::kBasisSchluessel);
    QPointer<NxbExportDialog> dialog =
        new NxbExportDialog(compat::LegacyDi::find<prefs::Preferences>(), schluessel, wagenAnzahl,
                            std::move(ersteller), std::move(wagen), context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    const std::optional<NxbExportOptions> ergebnis = dialog->ergebnis();
    dialog->deleteLater();
    co_return ergebnis;
}

} // namespace veyl::legacy::wagon_list_pro
