// SPDX-License-Identifier: MIT
// The floor of a whole-process measurement: the least a C++ command does, started and loaded as
// nvr-estimate is (the C++ library included) and writing one line.
#include <iostream>

int main() {
    std::cout << "0\n";
    return 0;
}
