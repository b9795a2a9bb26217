#pragma once
// Runs the built game executable as a player's script would, and reads what it wrote: through
// posix_spawn on POSIX systems and CreateProcess on Windows, with no shell in between, so no
// argument is ever split or read as shell syntax. A game a test starts speaks the language of an
// English-speaking machine, whatever the locale of the machine running the tests, unless the test
// sets one itself.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace zdtest {

// Clears what decides the device language before the first test of a program that starts games.
class EnglishSpeakingMachine : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) setEnvironment(name, nullptr);
        setEnvironment("LANG", "en_US.UTF-8");
    }
};
inline ::testing::Environment* const kEnglishSpeakingMachine =
    ::testing::AddGlobalTestEnvironment(new EnglishSpeakingMachine);

#ifdef _WIN32

inline std::wstring wideText(const std::string& utf8) {
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), count);
    return wide;
}

// One argument of a command line, quoted so that the C run-time's parser gives it back as it is:
// backslashes count only before a quote, so those are doubled there and at the closing quote.
inline std::wstring quotedArgument(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// A file the child process writes its output to, created afresh; INVALID_HANDLE_VALUE on failure.
inline HANDLE inheritableOutput(const std::filesystem::path& file) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Exit status of `program` (a path) run with `args` (-1 when it could not run); its output goes
// to `outputFile`, its errors too unless `errorFile` is given.
inline int runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& outputFile, const std::filesystem::path& errorFile = {}) {
    std::wstring commandLine = quotedArgument(wideText(program));
    for (const std::string& arg : args) commandLine += L" " + quotedArgument(wideText(arg));
    const HANDLE output = inheritableOutput(outputFile);
    const HANDLE errors = errorFile.empty() ? output : inheritableOutput(errorFile);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    const bool started = output != INVALID_HANDLE_VALUE && errors != INVALID_HANDLE_VALUE &&
                         CreateProcessW(wideText(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    if (errors != output && errors != INVALID_HANDLE_VALUE) CloseHandle(errors);
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const bool ended = GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? static_cast<int>(status) : -1;
}

#else

// Exit status of `program` (a path) run with `args` (-1 when it could not run or did not exit);
// its output goes to `outputFile`, its errors too unless `errorFile` is given.
inline int runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& outputFile, const std::filesystem::path& errorFile = {}) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errorFile.empty()) {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

#endif

// The same for the built game.
inline int runGame(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                   const std::filesystem::path& errorFile = {}) {
    return runProgram(ZD_ZANDREL_EXE, args, outputFile, errorFile);
}

// A number as a command-line argument, written as a stream writes it ("4.5", "12").
inline std::string numberArgument(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace zdtest
