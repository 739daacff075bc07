/*
 * Hands the four layout steps to the inherited CalcAlongAxis and SetChildrenAlongAxis, with axis 0
 * for horizontal, 1 for vertical and true in each call.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, true); }
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

ENGINE_REGISTER_TYPE(VerticalLayoutGroup, "Engine.VerticalLayoutGroup");

}  // namespace engine
