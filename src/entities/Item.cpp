/*
 * Subtracts a hit's damage from health; kinds outside the table cost nothing.
 */
#include "entities/Item.h"

int Item::isHit(int kind)
{
    if (kind >= 0 && static_cast<std::size_t>(kind) < damage.size())
        health -= damage[static_cast<std::size_t>(kind)];
    if (health <= 0)
        destroyed = true;
    return health;
}
