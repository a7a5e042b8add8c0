#include "legacy/month_editor/monats_editor_stand.h"

namespace veyl::legacy::month_editor {

MonatsEditorStand::MonatsEditorStand(QObject* parent) : QObject(parent), focusedDay(DateTime::now()) {}

MonatsEditorStand::~MonatsEditorStand() = default;

QString MonatsEditorStand::tagSchluessel(const QDate& tag)
{
    return tag.toString(QStringLiteral("yyyyMMdd"));
}

MonatsEditorSeite::~MonatsEditorSeite() = default;

} // namespace veyl::legacy::month_editor
