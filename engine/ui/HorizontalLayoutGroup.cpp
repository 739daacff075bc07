/*
 * Runs the shared row-or-column layout as a row by passing isVertical as false: children add up
 * along the width (axis 0), while the largest one decides the height (axis 1).
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, false); }
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

ENGINE_REGISTER_TYPE(HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup");

}  // namespace engine
