// In-place editing of CTransparentListBox rows: opened by a double click once the edit box
// (CEditHelper) is available to the list.
#include <QMouseEvent>

#include "gui/macro/transparent_list_box.h"

namespace velmora::gui {

void CTransparentListBox::mouseDoubleClickEvent(QMouseEvent* event) { QListWidget::mouseDoubleClickEvent(event); }

bool CTransparentListBox::BeginEditSelected() { return false; }

void CTransparentListBox::OpenEditBox(int) {}

void CTransparentListBox::EndEdit(bool) { m_iItemBeingEdited = -1; }

}  // namespace velmora::gui
