// SPDX-License-Identifier: MIT
// The floor of a whole-process measurement: a C++ program, linked as nvr-estimate is, that does
// nothing.
int main() {
    return 0;
}
