#include "tf_vorschlag.h"

#include "async/veyl_detach.h"
#include "errors/failure_text.h"
#include "roster_admin/einsatz_pruefung.h"
#include "staff/assignment_findings.h"
#include "staff/assignment_qualification_hint.h"
#include "tokens/veyl_tokens.h"
#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::veyl_commander {

using personnel_file::TrainDriver;

namespace {

bool vorschlagDunkel(const QWidget* w)
{
    return w->palette().color(QPalette::Window).lightness() < 128;
}

// A person outline in the colour, crossed out when the driver is not available.
QPixmap vorschlagPerson(const QColor& farbe, bool durchgestrichen)
{
    QPixmap bild(24, 24);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 3, 8, 8));
    p.drawArc(QRectF(4, 13, 16, 14), 0, 180 * 16);
    if (durchgestrichen)
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    return bild;
}

QLabel* vorschlagPille(const QString& text, const QColor& farbe, QWidget* parent)
{
    auto* pille = new QLabel(text, parent);
    pille->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 2px 8px; }")
                             .arg(farbe.name(), QColor(farbe.red(), farbe.green(), farbe.blue(), 40).name(QColor::HexArgb)));
    return pille;
}

// One suggestion row: the whole row takes the tap.
class VorschlagZeile : public QFrame {
public:
    using QFrame::QFrame;
    std::function<void()> angetippt;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && angetippt)
            angetippt();
        QFrame::mouseReleaseEvent(event);
    }
};

// The dialog: loads once when built, a tap on a row takes that driver.
class VorschlagDialog : public QDialog {
public:
    VorschlagDialog(QList<TrainDriver> drivers, std::optional<QString> excluded, dispatch::TrainRun run,
                    QWidget* parent)
        : QDialog(parent)
    {
        const VeylLocalizations& t = veylTexts();
        setObjectName(QStringLiteral("TfVorschlagDialog"));
        setWindowTitle(t.driverSuggestTitle());
        setFixedWidth(560);
        auto* layout = new QVBoxLayout(this);
        auto* titel = new QLabel(t.driverSuggestTitle(), this);
        QFont f = titel->font();
        f.setPointSizeF(f.pointSizeF() * 1.3);
        f.setBold(true);
        titel->setFont(f);
        layout->addWidget(titel);
        const QLocale de(QLocale::German, QLocale::Germany);
        const QDateTime ab = run.scheduledDeparture.toLocal().toQDateTime();
        const QDateTime an = run.scheduledArrival.toLocal().toQDateTime();
        layout->addWidget(new QLabel(t.driverSuggestSubtitle(de.toString(ab.date(), QStringLiteral("ddd, d. MMM yyyy")),
                                                             ab.toString(QStringLiteral("HH:mm")),
                                                             an.toString(QStringLiteral("HH:mm"))),
                                     this));
        auto* notiz = new QLabel(t.driverSuggestNote(), this);
        notiz->setWordWrap(true);
        notiz->setStyleSheet(QStringLiteral("color: palette(placeholder-text); font-size: 11px;"));
        layout->addWidget(notiz);

        m_inhalt = new QVBoxLayout();
        auto* laden = new QWidget(this);
        auto* ladenZeile = new QHBoxLayout(laden);
        auto* kreis = new QProgressBar(laden);
        kreis->setRange(0, 0);
        kreis->setFixedSize(18, 18);
        kreis->setTextVisible(false);
        ladenZeile->addWidget(kreis);
        ladenZeile->addWidget(new QLabel(t.driverSuggestChecking(), laden));
        ladenZeile->addStretch();
        m_laden = laden;
        m_inhalt->addWidget(laden);
        layout->addLayout(m_inhalt, 1);

        auto* knoepfe = new QDialogButtonBox(this);
        knoepfe->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
        connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(knoepfe);

        detach(lesen(QPointer<VorschlagDialog>(this), std::move(drivers), std::move(excluded), std::move(run)), this,
               QStringLiteral("Vorschlag"));
    }

    std::optional<TrainDriver> gewaehlt;

private:
    static QCoro::Task<void> lesen(QPointer<VorschlagDialog> self, QList<TrainDriver> drivers,
                                   std::optional<QString> excluded, dispatch::TrainRun run)
    {
        const TfVorschlagLader lader;
        QList<TfVorschlag> liste;
        std::exception_ptr fehler;
        try {
            liste = co_await lader.laden(std::move(drivers), std::move(excluded), std::move(run));
        } catch (...) {
            fehler = std::current_exception();
        }
        if (!self)
            co_return;
        self->zeigen(liste, fehler);
    }

    void zeigen(const QList<TfVorschlag>& liste, std::exception_ptr fehler)
    {
        const VeylLocalizations& t = veylTexts();
        m_laden->hide();
        const VeylBrightness hell = vorschlagDunkel(this) ? VeylBrightness::dark : VeylBrightness::light;
        if (fehler) {
            qDebug().noquote() << QStringLiteral("Vorschlag: ") + veylFailureText(fehler);
            auto* banner = new QLabel(t.driverSuggestFailed(), this);
            banner->setObjectName(QStringLiteral("vorschlagFehler"));
            banner->setWordWrap(true);
            banner->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 8px; border-radius: 6px; }")
                                      .arg(VeylPalette::warning().of(hell).lighter(160).name()));
            m_inhalt->addWidget(banner);
            return;
        }
        if (liste.isEmpty()) {
            auto* leer = new QLabel(t.driverSuggestEmpty(), this);
            leer->setObjectName(QStringLiteral("vorschlagLeer"));
            m_inhalt->addWidget(leer);
            return;
        }
        auto* flaeche = new QScrollArea(this);
        flaeche->setWidgetResizable(true);
        flaeche->setFrameShape(QFrame::NoFrame);
        flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* innen = new QWidget(flaeche);
        auto* zeilen = new QVBoxLayout(innen);
        for (int i = 0; i < liste.size(); ++i) {
            if (i > 0) {
                auto* linie = new QFrame(innen);
                linie->setFrameShape(QFrame::HLine);
                zeilen->addWidget(linie);
            }
            zeilen->addWidget(zeile(liste.at(i), hell, innen));
        }
        zeilen->addStretch();
        flaeche->setWidget(innen);
        flaeche->setMinimumHeight(std::min(420, 90 * int(liste.size())));
        m_inhalt->addWidget(flaeche);
    }

    QWidget* zeile(const TfVorschlag& v, VeylBrightness hell, QWidget* parent)
    {
        const VeylLocalizations& t = veylTexts();
        const AssignmentCandidate& c = v.candidate;
        const QColor farbe = !c.available()        ? VeylPalette::danger().of(hell)
                             : c.hints.isEmpty()   ? VeylPalette::success().of(hell)
                                                   : VeylPalette::warning().of(hell);
        auto* knopf = new VorschlagZeile(parent);
        knopf->setObjectName(QStringLiteral("rc.driverSuggest.") + c.id);
        knopf->setToolTip(t.driverSuggestPickHint());
        knopf->setCursor(Qt::PointingHandCursor);
        auto* reihe = new QHBoxLayout(knopf);
        auto* symbol = new QLabel(knopf);
        symbol->setPixmap(vorschlagPerson(farbe, !c.available()));
        reihe->addWidget(symbol, 0, Qt::AlignTop);
        auto* spalte = new QVBoxLayout();
        auto* name = new QLabel(c.name.isEmpty() ? c.id : c.name, knopf);
        QFont fett = name->font();
        fett.setBold(true);
        name->setFont(fett);
        spalte->addWidget(name);
        spalte->addWidget(new QLabel(c.monthHours ? t.driverSuggestMonthHours(hinweisDauerText(*c.monthHours, t))
                                                  : t.driverSuggestMonthUnknown(),
                                     knopf));
        auto* pillen = new QHBoxLayout();
        if (c.hints.isEmpty())
            pillen->addWidget(vorschlagPille(t.assignmentHintNone(), VeylPalette::success().of(hell), knopf));
        for (const auto& h : c.hints) {
            if (!h)
                continue;
            pillen->addWidget(vorschlagPille(hinweisText(*h, t),
                                             h->excludes() ? VeylPalette::danger().of(hell) : VeylPalette::warning().of(hell),
                                             knopf));
        }
        pillen->addStretch();
        spalte->addLayout(pillen);
        reihe->addLayout(spalte, 1);
        const TrainDriver fahrer = v.driver;
        knopf->angetippt = [this, fahrer] {
            gewaehlt = fahrer;
            accept();
        };
        return knopf;
    }

    QVBoxLayout* m_inhalt = nullptr;
    QWidget* m_laden = nullptr;
};

} // namespace

QString hinweisDauerText(Duration dauer, const VeylLocalizations& t)
{
    const roster_admin::HinweisDauer teile = roster_admin::hinweisDauer(dauer);
    return t.assignmentHintDuration(teile.stunden, teile.minuten);
}

QString hinweisText(const staff::PlanningHint& hinweis, const VeylLocalizations& t)
{
    using namespace staff;
    if (dynamic_cast<const AssignmentRosterUnknown*>(&hinweis))
        return t.assignmentHintRosterUnknown();
    if (const auto* h = dynamic_cast<const AssignmentAbsent*>(&hinweis)) {
        switch (h->absence()) {
        case AssignmentAbsence::vacation:
            return t.assignmentHintVacation();
        case AssignmentAbsence::sick:
            return t.assignmentHintSick();
        case AssignmentAbsence::off:
            return t.assignmentHintOff();
        case AssignmentAbsence::wishOff:
            return t.assignmentHintWishOff();
        case AssignmentAbsence::unavailable:
            break;
        }
        return t.assignmentHintUnavailable();
    }
    if (const auto* h = dynamic_cast<const AssignmentBusy*>(&hinweis)) {
        const std::optional<QString> zug = roster_admin::hinweisZug(*h);
        return zug ? t.assignmentHintBusyTrain(*zug) : t.assignmentHintBusy();
    }
    if (const auto* h = dynamic_cast<const AssignmentEvu*>(&hinweis)) {
        return h->kind() == AssignmentEvuKind::blocked ? t.assignmentHintEvuBlocked(h->text())
                                                       : t.assignmentHintEvuNotApproved(h->text());
    }
    if (const auto* h = dynamic_cast<const AssignmentWorkingTime*>(&hinweis)) {
        const QString ist = hinweisDauerText(h->actual(), t);
        const QString grenze = hinweisDauerText(h->limit(), t);
        switch (h->kind()) {
        case AssignmentWorkingTimeKind::restBefore:
            return t.assignmentHintRestBefore(ist, grenze);
        case AssignmentWorkingTimeKind::restAfter:
            return t.assignmentHintRestAfter(ist, grenze);
        case AssignmentWorkingTimeKind::dailyTooLong:
            break;
        }
        return t.assignmentHintDailyTooLong(ist, grenze);
    }
    if (const auto* h = dynamic_cast<const AssignmentQualification*>(&hinweis)) {
        const QString datum =
            h->until() ? h->until()->toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        switch (h->kind()) {
        case AssignmentQualificationKind::series:
            return t.assignmentHintSeries(h->value().value_or(QString()));
        case AssignmentQualificationKind::traction:
            if (h->traction()) {
                switch (*h->traction()) {
                case AssignmentTraction::electric:
                    return t.assignmentHintTraction(t.assignmentTractionElectric());
                case AssignmentTraction::diesel:
                    return t.assignmentHintTraction(t.assignmentTractionDiesel());
                case AssignmentTraction::steam:
                    return t.assignmentHintTraction(t.assignmentTractionSteam());
                }
            }
            return t.assignmentHintTraction(h->value().value_or(QString()));
        case AssignmentQualificationKind::licence:
            return h->until() ? t.assignmentHintLicenceUntil(datum) : t.assignmentHintLicence();
        case AssignmentQualificationKind::fitness:
            return h->until() ? t.assignmentHintFitnessUntil(datum) : t.assignmentHintFitness();
        case AssignmentQualificationKind::noDriverRecord:
            break;
        }
        return t.assignmentHintNoDriverRecord();
    }
    return hinweis.toString();
}

std::optional<TrainDriver> showTfVorschlaege(QWidget* parent, const QList<TrainDriver>& drivers,
                                             const std::optional<QString>& excluded, const dispatch::TrainRun& run)
{
    VorschlagDialog dialog(drivers, excluded, run, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.gewaehlt;
}

} // namespace veyl::veyl_commander
