// SPDX-License-Identifier: MIT
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "DescriptorOutput.h"
#include "estimate/EstimateCommand.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    nvr::estimate::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    const int status = nvr::estimate::RunEstimate(arguments, std::cin, out, std::cerr);
    out.flush();
    if (output.Error() != 0) {
        std::cerr << "nvr-estimate: cannot write the output: " << std::strerror(output.Error())
                  << '\n';
        return nvr::estimate::kExitWriteFailed;
    }
    return status;
}
