#ifndef ZARN_PROJECT_REPLACING_FILE_H
#define ZARN_PROJECT_REPLACING_FILE_H

#include <cstdio>
#include <string>

// A file written in full or not at all. The constructor opens a new temporary
// file beside path (same folder, so the rename below stays on one file
// system); the writer fills file(); commit() flushes it to disk, closes it and
// renames it over path. When anything fails, or commit() is never called, the
// temporary file is removed and a file already at path stays byte for byte as
// it was. A replaced file keeps its permission bits. A path naming something
// other than a regular file (a device, a pipe) is written in place, since
// renaming over it would replace it; commit() then reports whether every
// byte was written. A path that is a symbolic link writes the file the link
// leads to, and the link stays. Before it writes, the constructor removes
// the temporary files of earlier saves of the same file whose process no
// longer runs (a save killed midway). One writer, one thread; not copyable.
class t_replacing_file
{
  public:
    explicit t_replacing_file(const char* path);
    ~t_replacing_file();
    t_replacing_file(const t_replacing_file&) = delete;
    t_replacing_file& operator=(const t_replacing_file&) = delete;

    // The stream to write to; null when the temporary file could not be made
    // (no folder, no permission, an empty or null path, a folder at path);
    // the constructor then leaves the reason in errno (ENOENT for an empty or
    // null path, as open() has it).
    FILE* file() const { return m_file; }
    // True when every byte reached the disk and path now names the new file.
    // The stream is closed either way; a second call returns false. When it
    // fails, errno holds the reason the first failing step was given (no room
    // on the disc, an input/output error), which the clean-up keeps.
    bool commit();

  private:
    void discard();

    std::string m_path;
    std::string m_temporary;
    FILE* m_file;
};

#endif
