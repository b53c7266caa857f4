#include "archetype/string_split.h"

#include "archetype/numbers.h"

#include <sstream>

std::vector<int> string_split_comma(std::string text)
{
    std::vector<int> numbers;
    std::istringstream pieces(text);
    std::string piece;
    // getline yields an empty piece between two commas but none after a
    // trailing comma, which is exactly the list syntax of the file.
    while (std::getline(pieces, piece, ','))
        numbers.push_back(read_int(piece.c_str()));
    return numbers;
}
