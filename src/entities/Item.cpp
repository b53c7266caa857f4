/*
 * Subtracts a hit's listed damage from health; numbers outside the table cost nothing.
 */
#include "entities/Item.h"

int Item::isHit(int damageNumber)
{
    if (damageNumber >= 0 && static_cast<std::size_t>(damageNumber) < damage.size())
        health -= damage[static_cast<std::size_t>(damageNumber)];
    if (health <= 0)
        destroyed = true;
    return health;
}
