#ifndef ZARN_TESTS_SUPPORT_GUI_CAPTURED_STDERR_H
#define ZARN_TESTS_SUPPORT_GUI_CAPTURED_STDERR_H

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// Standard error of this process while it lives, kept in the file at path
// (made or emptied); text() ends the capture and gives what was written. The
// file descriptor itself is redirected, so the GUI toolkit's own messages
// are caught too.
class t_captured_stderr
{
  public:
    explicit t_captured_stderr(const std::string& file) : path(file)
    {
        fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0)
        {
            dup2(out, STDERR_FILENO);
            close(out);
        }
    }
    ~t_captured_stderr() { restore(); }
    t_captured_stderr(const t_captured_stderr&) = delete;
    t_captured_stderr& operator=(const t_captured_stderr&) = delete;

    std::string text()
    {
        restore();
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    void restore()
    {
        if (saved < 0)
            return;
        fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }

    std::string path;
    int saved = -1;
};

#endif
