// SPDX-License-Identifier: MIT
#include <iostream>
#include <string>
#include <vector>

#include "estimate/EstimateCommand.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = nvr::estimate::RunEstimate(arguments, std::cin, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 1;
}
