#pragma once

#include <string>
#include <vector>

// "1,,3" gives 1, 0, 3; a comma at the very end adds nothing; "" gives nothing.
std::vector<int> string_split_comma(std::string text);
