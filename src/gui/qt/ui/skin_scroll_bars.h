#pragma once
// The scroll bars of the skinned lists and trees in the skin's dark colours, instead of the
// desktop's light ones: a dark groove, a grey handle that lightens under the pointer, no arrows.
class QAbstractScrollArea;

namespace velmora::gui {

void SkinScrollBars(QAbstractScrollArea* area);

}  // namespace velmora::gui
