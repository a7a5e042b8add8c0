#include "legacy/wagon_list_pro/sperr_fortschritt.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

class FortschrittsDialog final : public QDialog {
public:
    FortschrittsDialog(QWidget* parent, const QString& text) : QDialog(parent)
    {
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(this);
        auto* kreisel = new QProgressBar;
        kreisel->setRange(0, 0);
        kreisel->setTextVisible(false);
        layout->addWidget(kreisel);
        if (!text.isEmpty())
            layout->addWidget(new QLabel(text), 0, Qt::AlignCenter);
    }
    void reject() override {}
};

} // namespace

SperrFortschritt::SperrFortschritt(QWidget* context, const QString& text, const QString& name)
{
    if (!context)
        return;
    m_dialog = new FortschrittsDialog(context->window(), text);
    m_dialog->setObjectName(name);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->open();
}

SperrFortschritt::~SperrFortschritt()
{
    schliessen();
}

void SperrFortschritt::schliessen()
{
    if (!m_dialog)
        return;
    m_dialog->hide();
    m_dialog->deleteLater();
    m_dialog.clear();
}

bool SperrFortschritt::offen() const
{
    return m_dialog && m_dialog->isVisible();
}

} // namespace veyl::legacy::wagon_list_pro
