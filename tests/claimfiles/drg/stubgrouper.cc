// A stand-in for the grouper program: started in its own folder, it appends
// that folder to "stubgrouper.log" there, reads "stubgrouper.mode" (a mode
// word, a six-character key, a delay in milliseconds, one per line) and
// "drg2002.in", and after the delay writes
// "drg2002.out": the input record with the key at bytes 191 to 196
// ("normal"), only its first 100 bytes ("short"), or nothing ("silent").
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

int main()
{
    char cwd[PATH_MAX] = {};
    if (!getcwd(cwd, sizeof cwd))
        return 1;
    std::ofstream("stubgrouper.log", std::ios::app) << cwd << "\n";
    std::ifstream modeFile("stubgrouper.mode");
    std::string mode, key, delay;
    std::getline(modeFile, mode);
    std::getline(modeFile, key);
    std::getline(modeFile, delay);
    std::ifstream inFile("drg2002.in", std::ios::binary);
    std::string input((std::istreambuf_iterator<char>(inFile)), std::istreambuf_iterator<char>());
    if (!delay.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(delay)));
    if (mode == "silent")
        return 0;
    std::string record = input.substr(0, 214);
    record.resize(214, ' ');
    record.replace(188, 2, "01");
    key.resize(6, ' ');
    record.replace(190, 6, key);
    const std::string out = mode == "short" ? record.substr(0, 100) : record + "\r\n";
    // Written under another name and renamed, so the desk never reads half a file.
    {
        std::ofstream tmp("drg2002.out.part", std::ios::binary);
        tmp << out;
    }
    std::rename("drg2002.out.part", "drg2002.out");
    return 0;
}
