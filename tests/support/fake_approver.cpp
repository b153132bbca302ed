// A stand-in cash-receipt approver for the tests. It appends what it reads on
// its standard input to "calls" in the folder named by FAKE_APPROVER_DIR
// (calls separated by a line "--"), and answers the next line of "responses"
// there (one line per call, counted in "count"). A response "HANG" makes it
// wait far longer than any test's time-out; when the lines run out it answers
// nothing.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

int main()
{
    const char *dir = std::getenv("FAKE_APPROVER_DIR");
    if (!dir)
        return 2;
    const std::string base(dir);

    std::stringstream input;
    input << std::cin.rdbuf();
    {
        std::ofstream calls(base + "/calls", std::ios::app | std::ios::binary);
        calls << input.str() << "--\n";
    }

    int count = 0;
    {
        std::ifstream in(base + "/count");
        in >> count;
    }
    {
        std::ofstream out(base + "/count", std::ios::trunc);
        out << count + 1;
    }

    std::ifstream responses(base + "/responses", std::ios::binary);
    std::string line;
    for (int i = 0; i <= count; ++i)
        if (!std::getline(responses, line))
            return 0;
    if (line == "HANG") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    std::cout << line << "\r\n";
    return 0;
}
