// A stand-in for the transmission client's programs: appends its working
// folder and its arguments to "<its own path>.log".
#include <climits>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    char cwd[PATH_MAX] = {};
    if (!getcwd(cwd, sizeof cwd))
        return 1;
    std::ofstream out(std::string(argv[0]) + ".log", std::ios::app);
    out << "cwd=" << cwd << "\n";
    for (int i = 1; i < argc; ++i)
        out << "arg=" << argv[i] << "\n";
    return 0;
}
