#include "legacy/month_editor/editor_fragen.h"

#include "legacy/month_editor/monats_editor_stand.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "home/drawer/veyl_close_wait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace veyl::legacy::month_editor {

namespace {

// Rules of core/src/async/README.md: arguments by value, a guard after the
// wait.
QCoro::Task<std::optional<QString>> editorFrageZeigen(QPointer<QWidget> eltern, EditorFrage frage)
{
    if (!eltern)
        co_return std::nullopt;
    QPointer<EditorFrageDialog> dialog = new EditorFrageDialog(std::move(frage), eltern->window());
    auto antwort = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [antwort, dialog](int) {
        if (dialog)
            *antwort = dialog->antwort();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    co_return std::optional<QString>(*antwort);
}

} // namespace

EditorFrageDialog::EditorFrageDialog(EditorFrage frage, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditorFrageDialog"));
    setWindowTitle(frage.titel);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 24, 24, 16);
    spalte->setSpacing(16);
    spalte->addWidget(VeylStyle::label(frage.titel, "headlineSmall", this));
    auto* text = VeylStyle::label(frage.text, "bodyMedium", this);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("editorFrageText"));
    spalte->addWidget(text);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    for (const EditorAntwort& antwort : frage.antworten) {
        QPushButton* knopf = VeylStyle::textButton(antwort.label, this);
        knopf->setObjectName(QStringLiteral("editorAntwort_") + antwort.schluessel);
        VeylStyle::setDestructive(knopf, antwort.rot);
        const QString schluessel = antwort.schluessel;
        connect(knopf, &QPushButton::clicked, this, [this, schluessel] {
            m_antwort = schluessel;
            accept();
        });
        zeile->addWidget(knopf);
        m_knoepfe.append(knopf);
    }
    spalte->addLayout(zeile);
}

EditorUmgebung editorUmgebungFuer(MonatsEditorSeite& seite)
{
    EditorUmgebung umgebung;
    MonatsEditorSeite* zeiger = &seite;
    umgebung.fragen = [zeiger](EditorFrage frage) {
        return editorFrageZeigen(QPointer<QWidget>(zeiger->seitenWidget()), std::move(frage));
    };
    umgebung.melden = [zeiger](QString text) {
        if (QWidget* widget = zeiger->seitenWidget())
            VeylSnackBarHost::of(widget)->show(text);
    };
    return umgebung;
}

} // namespace veyl::legacy::month_editor
