#include <iostream>

int main() {
    std::cout << "stillshot\n";
    return 0;
}
