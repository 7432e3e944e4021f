#include "ui/CRPCApp.h"

// The one application object, built before main() runs.
CRPCApp theApp;

int main(int argc, char** argv) {
    return RunApplication(argc, argv);
}
