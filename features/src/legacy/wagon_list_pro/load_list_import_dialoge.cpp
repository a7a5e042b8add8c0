#include "load_list_import_dialoge.h"

#include "load_list_import.h"
#include "wagon_format_utils.h"

#include "tokens/veyl_icons.h"
#include "value/veyl_value.h"

#include <QCoroSignal>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

const QColor kGruen(0x2e, 0x7d, 0x32);
const QColor kOrange(0xef, 0x6c, 0x00);

QFont fett(QFont font)
{
    font.setBold(true);
    return font;
}

QFont monospace(const QFont& basis)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(basis.pointSizeF());
    return font;
}

QLabel* farbig(const QString& text, const QColor& farbe, bool istFett)
{
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, farbe);
    label->setPalette(palette);
    if (istFett)
        label->setFont(fett(label->font()));
    return label;
}

QFrame* gerahmt()
{
    auto* rahmen = new QFrame;
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setFrameShadow(QFrame::Plain);
    rahmen->setLineWidth(1);
    return rahmen;
}

QString gewichtText(double tonnen)
{
    return QString::number(tonnen, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" t");
}

} // namespace

LadelisteQuellenDialog::LadelisteQuellenDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Daten importieren"));
    auto* layout = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Daten importieren"));
    QFont titelFont = fett(titel->font());
    titelFont.setPointSizeF(titelFont.pointSizeF() * 1.25);
    titel->setFont(titelFont);
    layout->addWidget(titel);
    struct Quelle {
        const char* icon;
        const char* text;
        const char* key;
    };
    static const Quelle kQuellen[] = {
        {"table_chart", "Excel Ladeliste Oskan\n (Velmora)(.xlsx)", "excel"},
        {"camera_alt", "Kamera scannen\n (etwas Fehler anfällig)", "camera"},
        {"photo_library", "Bild von Ladeliste\n aus Galerie  \n (Screenshot)", "gallery"},
        {"picture_as_pdf", "PDF Ladeliste \n (Empfehlung)", "pdf"},
    };
    for (const Quelle& quelle : kQuellen) {
        auto* knopf = new QPushButton(VeylIcons::icon(QString::fromLatin1(quelle.icon), palette().color(QPalette::ButtonText), 28),
                                      QString::fromUtf8(quelle.text));
        knopf->setIconSize(QSize(28, 28));
        knopf->setFlat(true);
        knopf->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 12px;"));
        knopf->setMinimumHeight(56);
        const QString key = QString::fromLatin1(quelle.key);
        connect(knopf, &QPushButton::clicked, this, [this, key] {
            m_gewaehlt = key;
            accept();
        });
        layout->addWidget(knopf);
        m_knoepfe << knopf;
    }
    setMinimumWidth(320);
}

QCoro::Task<std::optional<QString>> LoadListImportService::zeigeQuellenDialog(QPointer<QWidget> context)
{
    QPointer<LadelisteQuellenDialog> dialog = new LadelisteQuellenDialog(context ? context->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    const QString key = dialog->gewaehlt();
    dialog->deleteLater();
    if (key.isEmpty())
        co_return std::nullopt;
    co_return key;
}

ImportResultDialog::ImportResultDialog(QList<VeylMap> matches, QStringList notFound, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import Ergebnis"));
    std::stable_sort(matches.begin(), matches.end(), [](const VeylMap& a, const VeylMap& b) {
        return a.value(QStringLiteral("pos")).toInt() < b.value(QStringLiteral("pos")).toInt();
    });

    auto* aussen = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Import Ergebnis"));
    QFont titelFont = fett(titel->font());
    titelFont.setPointSizeF(titelFont.pointSizeF() * 1.25);
    titel->setFont(titelFont);
    aussen->addWidget(titel);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    auto* layout = new QVBoxLayout(inhalt);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* kopf = new QHBoxLayout;
    auto* haken = new QLabel;
    haken->setPixmap(VeylIcons::pixmap(QStringLiteral("check_circle"), kGruen, 22));
    kopf->addWidget(haken);
    kopf->addWidget(farbig(QString::number(matches.size()) + QStringLiteral(" Wagen aktualisiert."), kGruen, true), 1);
    layout->addLayout(kopf);

    if (!matches.isEmpty()) {
        layout->addSpacing(8);
        auto* ueberschrift = new QLabel(QStringLiteral("Erfolgreiche Zuordnungen:"));
        ueberschrift->setFont(fett(ueberschrift->font()));
        layout->addWidget(ueberschrift);
        auto* box = new QScrollArea;
        box->setObjectName(QStringLiteral("zuordnungen"));
        box->setFixedHeight(200);
        box->setWidgetResizable(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFrameShape(QFrame::Box);
        auto* liste = new QWidget;
        auto* zeilen = new QVBoxLayout(liste);
        zeilen->setContentsMargins(6, 4, 6, 4);
        zeilen->setSpacing(2);
        bool erste = true;
        for (const VeylMap& record : matches) {
            if (!erste) {
                auto* linie = new QFrame;
                linie->setFrameShape(QFrame::HLine);
                linie->setFrameShadow(QFrame::Plain);
                linie->setStyleSheet(QStringLiteral("color: #d0d0d0;"));
                zeilen->addWidget(linie);
            }
            erste = false;
            auto* zeile = new QHBoxLayout;
            auto* pos = new QLabel(QString::number(record.value(QStringLiteral("pos")).toInt()) + QLatin1Char('.'));
            pos->setFixedWidth(32);
            zeile->addWidget(pos);
            auto* nummer = new QLabel(record.value(QStringLiteral("number")).toText());
            nummer->setFont(fett(monospace(nummer->font())));
            zeile->addWidget(nummer, 1);
            zeile->addWidget(farbig(gewichtText(WagonFormat::safeDouble(record.value(QStringLiteral("weight")))),
                                    kGruen, true));
            zeilen->addLayout(zeile);
        }
        zeilen->addStretch(1);
        box->setWidget(liste);
        layout->addWidget(box);
    }

    if (!notFound.isEmpty()) {
        layout->addSpacing(12);
        auto* warnKopf = new QHBoxLayout;
        auto* warnung = new QLabel;
        warnung->setPixmap(VeylIcons::pixmap(QStringLiteral("warning"), kOrange, 22));
        warnKopf->addWidget(warnung);
        warnKopf->addWidget(farbig(QStringLiteral("Nicht gefunden im Zug:"), kOrange, true), 1);
        layout->addLayout(warnKopf);
        QFrame* rahmen = gerahmt();
        auto* rahmenLayout = new QVBoxLayout(rahmen);
        auto* nummern = new QLabel(notFound.join(QStringLiteral(", ")));
        nummern->setObjectName(QStringLiteral("nichtGefunden"));
        nummern->setWordWrap(true);
        nummern->setFont(monospace(nummern->font()));
        nummern->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rahmenLayout->addWidget(nummern);
        layout->addWidget(rahmen);
    }
    layout->addStretch(1);
    scroll->setWidget(inhalt);
    aussen->addWidget(scroll, 1);

    auto* knoepfe = new QDialogButtonBox;
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    aussen->addWidget(knoepfe);
    setMinimumWidth(420);
    resize(460, 480);
}

} // namespace veyl::legacy::wagon_list_pro
