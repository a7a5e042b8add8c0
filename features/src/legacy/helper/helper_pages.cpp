#include "helper_pages.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::helper {

QWidget* buildNoteEditorPage(const VeylPageRequest& request, QWidget* parent)
{
    return veylPlaceholderFor(request, parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("NoteEditorPage"), buildNoteEditorPage);
}

} // namespace veyl::legacy::helper
