/*
 * Turns outlines of four types into the engine's frame through one shared template, which needs
 * only rotate, mirror_x and mirror_y from the type.
 */
#include "nesting/starting_corner.h"

namespace
{

// Any direction other than 0 acts as 1. An odd sum of corner (0..3) and direction (0 or 1) mirrors
// the outline and so reverses its winding; an even sum only rotates it or leaves it.
template <typename Outline> void Turn(Outline& outline, int32_t corner, int32_t direction)
{
    const t_point origin(0.0, 0.0);
    switch (corner)
    {
    case 0:
        if (direction != 0)
        {
            // The rotation must come before the mirror: swapped, the two would give an outline
            // turned by a further 180 degrees.
            outline.rotate(origin, 90.0);
            outline.mirror_x();
        }
        break;
    case 1:
        if (direction == 0)
            outline.mirror_x();
        else
            outline.rotate(origin, -90.0);
        break;
    case 2:
        if (direction == 0)
        {
            outline.rotate(origin, 180.0);
        }
        else
        {
            outline.rotate(origin, 90.0);
            outline.mirror_y();
        }
        break;
    case 3:
        if (direction == 0)
            outline.mirror_y();
        else
            outline.rotate(origin, 90.0);
        break;
    default:
        break;
    }
}

} // namespace

void TurnToStartingCorner(t_polygon& polygon, int32_t corner, int32_t direction)
{
    Turn(polygon, corner, direction);
}

void TurnToStartingCorner(t_circle& circle, int32_t corner, int32_t direction)
{
    Turn(circle, corner, direction);
}

void TurnToStartingCorner(t_shape& shape, int32_t corner, int32_t direction)
{
    Turn(shape, corner, direction);
}

void TurnToStartingCorner(t_item_shape& item, int32_t corner, int32_t direction)
{
    Turn(item.shape, corner, direction);
}
