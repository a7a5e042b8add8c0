#include "dienstplan_meldungen_leiste.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "home/drawer/veyl_close_wait.h"
#include "identity/identity.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme.h"
#include "tokens/veyl_icons.h"
#include "veyl_localizations.h"

#include <QDate>
#include <QDebug>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::weekly_plan {

using ::veyl::roster::RosterChangeReport;
using ::veyl::roster::RosterReportRepository;

namespace {

constexpr int kMeldungenIcon = 20;
constexpr int kMeldungenRand = 12;

// The bar's one row, painted: edit-note icon, the text in at most two lines
// cut with an ellipsis, and a chevron. A click or Enter/Space opens the sheet.
class MeldungenZeile : public QWidget {
public:
    explicit MeldungenZeile(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("dienstplanMeldungen"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    std::function<void()> antippen;

    void setInhalt(const QString& text, const QColor& hintergrund, const QColor& vordergrund)
    {
        m_text = text;
        m_hintergrund = hintergrund;
        m_vordergrund = vordergrund;
        setToolTip(text);
        updateGeometry();
        update();
    }
    void setHintergrund(const QColor& hintergrund)
    {
        m_hintergrund = hintergrund;
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics masse(schrift());
        return QSize(240, std::max(kMeldungenIcon, masse.height()) + 2 * 8);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        const QFontMetrics masse(schrift());
        const int zeilen = std::min<qsizetype>(2, textZeilen(textBreite(breite)).size());
        return std::max(kMeldungenIcon, std::max(1, zeilen) * masse.lineSpacing()) + 2 * 8;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.fillRect(rect(), m_hintergrund);
        const QRectF links(kMeldungenRand, (height() - kMeldungenIcon) / 2.0, kMeldungenIcon, kMeldungenIcon);
        VeylIcons::paint(maler, links, QStringLiteral("edit_note"), m_vordergrund, kMeldungenIcon);
        const QRectF rechts(width() - kMeldungenRand - kMeldungenIcon, links.y(), kMeldungenIcon, kMeldungenIcon);
        VeylIcons::paint(maler, rechts, QStringLiteral("chevron_right"), m_vordergrund, kMeldungenIcon);

        maler.setFont(schrift());
        maler.setPen(m_vordergrund);
        const QFontMetrics masse(schrift());
        const QStringList zeilen = textZeilen(textBreite(width()));
        const int anzahl = int(zeilen.size());
        double y = (height() - anzahl * masse.lineSpacing()) / 2.0 + masse.ascent();
        for (const QString& zeile : zeilen) {
            maler.drawText(QPointF(textLinks(), y), zeile);
            y += masse.lineSpacing();
        }
        if (hasFocus() && m_tastaturFokus) {
            maler.setPen(QPen(m_vordergrund, 1, Qt::DotLine));
            maler.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && antippen)
            antippen();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        // The ring shows only where the keyboard brought the focus.
        m_tastaturFokus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        QWidget::focusInEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
            antippen) {
            antippen();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QFont schrift() const
    {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        return f;
    }
    static int textLinks() { return kMeldungenRand + kMeldungenIcon + 12; }
    static int textBreite(int breite)
    {
        return std::max(1, breite - textLinks() - 12 - kMeldungenIcon - kMeldungenRand);
    }

    // The text laid out in lines of that width; the second line takes the
    // rest of the text, cut with an ellipsis.
    QStringList textZeilen(int breite) const
    {
        QStringList zeilen;
        if (m_text.isEmpty())
            return zeilen;
        QTextLayout layout(m_text, schrift());
        layout.beginLayout();
        QTextLine erste = layout.createLine();
        if (!erste.isValid()) {
            layout.endLayout();
            return zeilen;
        }
        erste.setLineWidth(breite);
        layout.endLayout();
        const int ende = erste.textStart() + erste.textLength();
        zeilen.append(m_text.left(ende).trimmed());
        const QString rest = m_text.mid(ende).trimmed();
        if (!rest.isEmpty())
            zeilen.append(QFontMetrics(schrift()).elidedText(rest, Qt::ElideRight, breite));
        return zeilen;
    }

    QString m_text;
    QColor m_hintergrund;
    QColor m_vordergrund;
    bool m_tastaturFokus = false;
};

// The sheet opens at 0.6 of the window's height; pulling its handle up
// raises it to at most 0.95, pulling it down a third closes it.
class MeldungenBlattFenster : public VeylBottomSheet {
public:
    MeldungenBlattFenster(QWidget* anker, QWidget* inhalt) : VeylBottomSheet(anker, inhalt, kStart, 640, true)
    {
        placePanel();
    }

    static constexpr double kStart = 0.6;
    static constexpr double kHoechstens = 0.95;

    double faktor() const { return m_faktor; }

protected:
    QRect panelGeometry() const override
    {
        const int w = std::min(width(), 640);
        const int h = int(height() * m_faktor);
        return QRect((width() - w) / 2, height() - h, w, h);
    }
    bool eventFilter(QObject* beobachtet, QEvent* ereignis) override
    {
        if (m_panel && m_panel->layout() && m_panel->layout()->count() > 0 &&
            beobachtet == m_panel->layout()->itemAt(0)->widget()) {
            if (ereignis->type() == QEvent::MouseButtonPress) {
                m_start = static_cast<QMouseEvent*>(ereignis)->globalPosition().y();
                m_startFaktor = m_faktor;
            } else if (ereignis->type() == QEvent::MouseMove && m_start && height() > 0) {
                const double bewegt = static_cast<QMouseEvent*>(ereignis)->globalPosition().y() - *m_start;
                if (bewegt < 0) {
                    m_faktor = std::clamp(m_startFaktor - bewegt / height(), kStart, kHoechstens);
                    placePanel();
                    return true;
                }
            } else if (ereignis->type() == QEvent::MouseButtonRelease) {
                m_start.reset();
            }
        }
        return VeylBottomSheet::eventFilter(beobachtet, ereignis);
    }

private:
    double m_faktor = kStart;
    double m_startFaktor = kStart;
    std::optional<double> m_start;
};

QString meldungenDatum(const QString& tagSchluessel)
{
    const QDate datum = QDate::fromString(tagSchluessel, QStringLiteral("yyyyMMdd"));
    if (!datum.isValid())
        return tagSchluessel;
    return QLocale(QLocale::German, QLocale::Germany).toString(datum, QStringLiteral("ddd, dd.MM.yyyy"));
}

QString meldungenWert(const QString& wert)
{
    return wert.trimmed().isEmpty() ? veylTexts().rosterChangeEmpty() : wert;
}

// The refusal of the reports names only itself; the user reads why.
QString meldungFehlerText(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const ::veyl::roster::RosterReportReadDenied&) {
        return QStringLiteral("Dafür fehlt die Berechtigung.");
    } catch (...) {
        return veylFailureText(std::current_exception());
    }
}

QCoro::Task<void> meldungKenntnisSchreiben(RosterReportRepository repository, QString id)
{
    QCoro::Task<void> schreibend = repository.acknowledge(std::move(id));
    co_await std::move(schreibend);
}

} // namespace

// ---- the bar

DienstplanMeldungenLeiste::DienstplanMeldungenLeiste(DateTime von, DateTime bis,
                                                     std::optional<QString> mitarbeiterId,
                                                     compat::Ruduvuza ruduvuza, QWidget* parent)
    : QWidget(parent),
      m_von(std::move(von)),
      m_bis(std::move(bis)),
      m_mitarbeiterId(std::move(mitarbeiterId)),
      m_ruduvuza(ruduvuza),
      m_uebergang(new QVariantAnimation(this))
{
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* zeile = new MeldungenZeile(this);
    zeile->antippen = [this] { oeffnen(); };
    zeile->hide();
    m_zeile = zeile;
    spalte->addWidget(zeile);
    m_uebergang->setDuration(200);
    connect(m_uebergang, &QVariantAnimation::valueChanged, this, [zeile](const QVariant& wert) {
        zeile->setHintergrund(wert.value<QColor>());
    });
    veylOnThemeChange(this, [this] { anzeigen(); });
    abonnieren();
    anzeigen();
}

std::optional<RosterReportRepository> DienstplanMeldungenLeiste::repository(const compat::Ruduvuza& ruduvuza)
{
    VeylStore* store = ruduvuza.speicher();
    const VeylSessionSource* sitzungen = ruduvuza.sessions();
    if (!store || !sitzungen)
        return std::nullopt;
    const std::optional<VeylSession> sitzung = sitzungen->sessionOrNull();
    if (!sitzung || !sitzung->hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher}))
        return std::nullopt;
    return RosterReportRepository(*store, *sitzungen);
}

void DienstplanMeldungenLeiste::setBereich(DateTime von, DateTime bis, std::optional<QString> mitarbeiterId)
{
    const bool anders =
        von.dayKey() != m_von.dayKey() || bis.dayKey() != m_bis.dayKey() || mitarbeiterId != m_mitarbeiterId;
    m_von = std::move(von);
    m_bis = std::move(bis);
    m_mitarbeiterId = std::move(mitarbeiterId);
    if (anders)
        abonnieren();
}

void DienstplanMeldungenLeiste::abonnieren()
{
    m_abo.cancel();
    const std::optional<RosterReportRepository> repo = repository(m_ruduvuza);
    if (!repo)
        return;
    const std::optional<QString> nur = m_mitarbeiterId;
    QPointer<DienstplanMeldungenLeiste> self(this);
    try {
        m_abo = repo->watchBetween(m_von.dayKey(), m_bis.dayKey())
                    .listen(
                        [self, nur](const QList<RosterChangeReport>& meldungen) {
                            if (!self)
                                return;
                            QList<RosterChangeReport> gelistet;
                            for (const RosterChangeReport& meldung : meldungen)
                                if (!nur || meldung.userId == *nur)
                                    gelistet.append(meldung);
                            self->m_meldungen = gelistet;
                            self->anzeigen();
                        },
                        [](std::exception_ptr fehler) {
                            qDebug().noquote() << QStringLiteral("Meldungen nicht lesbar: ") + veylFailureText(fehler);
                        });
    } catch (const std::exception& fehler) {
        // A refusal found before reading: the listed reports stay.
        qDebug().noquote() << QStringLiteral("Meldungen nicht lesbar: ") + veylFailureText(fehler);
    }
}

int DienstplanMeldungenLeiste::offen() const
{
    return int(std::count_if(m_meldungen.cbegin(), m_meldungen.cend(),
                             [](const RosterChangeReport& meldung) { return !meldung.acknowledged(); }));
}

QString DienstplanMeldungenLeiste::text() const
{
    if (m_meldungen.isEmpty())
        return {};
    const VeylLocalizations& t = veylTexts();
    const int anzahl = offen();
    if (anzahl == 0)
        return t.rosterReportsTitle() + QStringLiteral(": ") + QString::number(m_meldungen.size());
    return t.rosterReportsTitle() + QStringLiteral(": ") + QString::number(anzahl) + QStringLiteral(" – ") +
           t.rosterReportOpen();
}

void DienstplanMeldungenLeiste::anzeigen()
{
    auto* zeile = static_cast<MeldungenZeile*>(m_zeile);
    if (m_meldungen.isEmpty()) {
        zeile->hide();
        return;
    }
    const VeylColors farben = VeylContext::veylColors(this);
    const VeylColorRole& rolle = offen() > 0 ? farben.warning : farben.info;
    const QColor vorher = m_zielHintergrund;
    m_zielHintergrund = rolle.container;
    m_vordergrund = rolle.onContainer;
    zeile->setInhalt(text(), vorher.isValid() ? vorher : rolle.container, rolle.onContainer);
    m_uebergang->stop();
    const bool animiert = vorher.isValid() && vorher != rolle.container && zeile->isVisible() &&
                          VeylContext::theme(this)->components.animatedTransitions;
    if (animiert) {
        m_uebergang->setStartValue(vorher);
        m_uebergang->setEndValue(rolle.container);
        m_uebergang->start();
    } else {
        zeile->setHintergrund(rolle.container);
    }
    zeile->show();
}

VeylBottomSheet* DienstplanMeldungenLeiste::oeffnen()
{
    return meldungenBlatt(this, m_meldungen, repository(m_ruduvuza));
}

// ---- a card

MeldungKarte::MeldungKarte(RosterChangeReport meldung, std::optional<RosterReportRepository> repository,
                           QWidget* parent)
    : QWidget(parent), m_meldung(std::move(meldung)), m_repository(std::move(repository))
{
    setObjectName(QStringLiteral("meldungKarte-") + m_meldung.id);
    const VeylLocalizations& t = veylTexts();
    auto* rahmen = VeylStyle::card(this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rahmen);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(14, 12, 14, 12);
    spalte->setSpacing(4);

    const QString wer = m_meldung.userName.isEmpty() ? m_meldung.userId : m_meldung.userName;
    QLabel* kopf = VeylStyle::label(t.rosterReportBy(wer), "titleSmall", rahmen);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    kopf->setWordWrap(true);
    spalte->addWidget(kopf);
    spalte->addWidget(VeylStyle::label(tagText(m_meldung.dayKey), "bodySmall", rahmen));
    QLabel* grund =
        VeylStyle::label(QStringLiteral("„") + m_meldung.reason + QStringLiteral("“"), "bodyMedium", rahmen);
    QFont kursiv = grund->font();
    kursiv.setItalic(true);
    grund->setFont(kursiv);
    grund->setWordWrap(true);
    spalte->addWidget(grund);
    for (const ::veyl::roster::RosterReportChange& aenderung : m_meldung.changes) {
        QLabel* zeile = VeylStyle::label(aenderungText(aenderung), "bodyMedium", rahmen);
        zeile->setWordWrap(true);
        spalte->addWidget(zeile);
    }
    m_fuss = new QWidget(rahmen);
    auto* fuss = new QHBoxLayout(m_fuss);
    fuss->setContentsMargins(0, 4, 0, 0);
    fuss->addStretch(1);
    spalte->addWidget(m_fuss);
    anzeigen();
}

QString MeldungKarte::feldSchluessel(const QString& feld)
{
    static const QMap<QString, QString> schluessel{
        {QStringLiteral("scheduleStartTime"), QStringLiteral("start")},
        {QStringLiteral("scheduleEndTime"), QStringLiteral("end")},
        {QStringLiteral("locationName"), QStringLiteral("location")},
        {QStringLiteral("locationDs100"), QStringLiteral("ds100")},
        {QStringLiteral("clientName"), QStringLiteral("customer")},
        {QStringLiteral("evuCustomer"), QStringLiteral("customer")},
        {QStringLiteral("activity"), QStringLiteral("activity")},
        {QStringLiteral("serviceType"), QStringLiteral("activity")},
        {QStringLiteral("contactName"), QStringLiteral("contact")},
        {QStringLiteral("contactPhone"), QStringLiteral("phone")},
        {QStringLiteral("clientPhone"), QStringLiteral("phone")},
        {QStringLiteral("remarks"), QStringLiteral("remarks")},
        {QStringLiteral("isCancelled"), QStringLiteral("cancelled")},
    };
    return schluessel.value(feld, QStringLiteral("other"));
}

QString MeldungKarte::aenderungText(const ::veyl::roster::RosterReportChange& aenderung)
{
    const VeylLocalizations& t = veylTexts();
    return t.rosterReportShift(aenderung.shift + 1) + QStringLiteral(" · ") +
           t.rosterChangeField(feldSchluessel(aenderung.field)) + QStringLiteral(": ") +
           meldungenWert(aenderung.before) + QStringLiteral(" → ") + meldungenWert(aenderung.after);
}

QString MeldungKarte::tagText(const QString& tagSchluessel)
{
    return meldungenDatum(tagSchluessel);
}

void MeldungKarte::anzeigen()
{
    QLayout* fuss = m_fuss->layout();
    while (fuss->count() > 1) {
        QLayoutItem* item = fuss->takeAt(1);
        delete item->widget();
        delete item;
    }
    m_knopf = nullptr;
    const VeylLocalizations& t = veylTexts();
    if (quittiert()) {
        const QColor gruen = VeylContext::veylColors(this).success.base;
        auto* zeichen = new QLabel(m_fuss);
        zeichen->setPixmap(VeylIcons::pixmap(QStringLiteral("check_circle"), gruen, 18, devicePixelRatioF()));
        fuss->addWidget(zeichen);
        auto* text = new QLabel(t.rosterReportAcknowledge(), m_fuss);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(gruen.name()));
        fuss->addWidget(text);
        return;
    }
    const VeylColorScheme schema = VeylContext::colors(this);
    m_knopf = new QPushButton(VeylIcons::icon(QStringLiteral("done"), schema.onSecondaryContainer, 18),
                              t.rosterReportAcknowledge(), m_fuss);
    m_knopf->setObjectName(QStringLiteral("meldungKenntnis-") + m_meldung.id);
    m_knopf->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: "
                                          "18px; padding: 0 16px; min-height: 36px; max-height: 36px; } "
                                          "QPushButton:disabled { color: %3; }")
                               .arg(schema.secondaryContainer.name(), schema.onSecondaryContainer.name(),
                                    VeylContext::veylColors(this).textMuted.name()));
    m_knopf->setFixedHeight(36);
    m_knopf->setEnabled(!m_laeuft && m_repository.has_value());
    connect(m_knopf, &QPushButton::clicked, this,
            [this] { detach(kenntnis(), this, QStringLiteral("Meldung zur Kenntnis nehmen")); });
    fuss->addWidget(m_knopf);
}

QCoro::Task<void> MeldungKarte::kenntnis()
{
    if (!m_repository || m_laeuft)
        co_return;
    QPointer<MeldungKarte> self(this);
    QPointer<VeylSnackBarHost> bote = VeylSnackBarHost::of(this);
    m_laeuft = true;
    anzeigen();
    std::exception_ptr fehler;
    try {
        QCoro::Task<void> schreibend = meldungKenntnisSchreiben(*m_repository, m_meldung.id);
        co_await std::move(schreibend);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler && bote)
        bote->show(meldungFehlerText(fehler));
    if (!self)
        co_return;
    if (!fehler)
        m_quittiert = true;
    m_laeuft = false;
    anzeigen();
}

// ---- the sheet

VeylBottomSheet* meldungenBlatt(QWidget* kontext, QList<RosterChangeReport> meldungen,
                                std::optional<RosterReportRepository> repository)
{
    if (!kontext)
        return nullptr;
    QWidget* fenster = VeylContext::appWindow(kontext);
    auto* flaeche = new QScrollArea;
    flaeche->setObjectName(QStringLiteral("meldungenBlatt"));
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    auto* liste = new QWidget;
    auto* spalte = new QVBoxLayout(liste);
    spalte->setContentsMargins(16, 4, 16, 16);
    spalte->setSpacing(10);
    QLabel* titel = VeylStyle::label(veylTexts().rosterReportsTitle(), "titleMedium", liste);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    spalte->addWidget(titel);
    for (auto it = meldungen.crbegin(); it != meldungen.crend(); ++it)
        spalte->addWidget(new MeldungKarte(*it, repository, liste));
    spalte->addStretch(1);
    flaeche->setWidget(liste);
    return new MeldungenBlattFenster(fenster ? fenster : kontext, flaeche);
}

QCoro::Task<void> meldungenZeigen(QWidget* kontext, QList<RosterChangeReport> meldungen,
                                  std::optional<RosterReportRepository> repository)
{
    VeylBottomSheet* blatt = meldungenBlatt(kontext, std::move(meldungen), std::move(repository));
    if (!blatt)
        co_return;
    QCoro::Task<void> geschlossen = ::veyl::home::veylUntilClosed(blatt, &VeylOverlay::finished);
    co_await std::move(geschlossen);
}

} // namespace veyl::legacy::weekly_plan
