#include "einfuege_feld.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::legacy::operating_points {

EinfuegeFeld::EinfuegeFeld(const QString& label, const QString& text, Optionen optionen, QWidget* parent)
    : QWidget(parent), m_validator(std::move(optionen.validator))
{
    auto* knopf = new VeylIconButton(QStringLiteral("content_paste"), QStringLiteral("Aus Zwischenablage einfügen"));
    knopf->setObjectName(QStringLiteral("einfuegen"));
    knopf->setGlyphSize(18);
    knopf->setMinimumTapSize(32);
    m_knopf = knopf;
    VeylTextFieldOptions o;
    o.helpText = optionen.hinweis;
    o.prefixIcon = optionen.icon;
    o.suffix = knopf;
    o.maxLines = qMax(1, optionen.zeilen);
    o.capitalization = optionen.grossschreibung;
    o.keyboard = optionen.tastatur;
    m_feld = new VeylTextField(label, text, {}, o);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_feld);
    setFocusProxy(m_feld);
    connect(knopf, &QAbstractButton::clicked, this, &EinfuegeFeld::einfuegen);

    if (QLineEdit* zeile = m_feld->lineEdit(); zeile && optionen.grossschreibung == VeylCapitalization::characters) {
        connect(zeile, &QLineEdit::textEdited, zeile, [zeile](const QString& neu) {
            const QString gross = neu.toUpper();
            if (gross == neu)
                return;
            const int cursor = zeile->cursorPosition();
            zeile->setText(gross);
            zeile->setCursorPosition(qMin(cursor, int(gross.size())));
        });
    }
}

QString EinfuegeFeld::text() const
{
    return m_feld->text();
}

void EinfuegeFeld::setText(const QString& text)
{
    // Through the field, so that its label knows whether it is empty.
    m_feld->setValue(QString());
    m_feld->setValue(text);
    if (QLineEdit* zeile = m_feld->lineEdit())
        zeile->end(false);
    else if (QPlainTextEdit* feld = m_feld->textEdit())
        feld->moveCursor(QTextCursor::End);
}

bool EinfuegeFeld::validieren()
{
    m_fehler = m_validator ? m_validator(text()) : std::nullopt;
    m_feld->setError(m_fehler);
    return !m_fehler;
}

void EinfuegeFeld::einfuegen()
{
    const QString inhalt = QGuiApplication::clipboard()->text().trimmed();
    if (inhalt.isEmpty()) {
        if (VeylSnackBarHost* host = VeylSnackBarHost::of(this))
            host->show(VeylSnackBarMessage{QStringLiteral("Die Zwischenablage ist leer."), {}, {},
                                           std::chrono::seconds(2), {}});
        return;
    }
    setText(inhalt);
}

} // namespace veyl::legacy::operating_points
