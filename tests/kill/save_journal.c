// Preloaded into the game by kill_test.py: every time a file is renamed onto prefs.json (the last
// step of a save), the text about to replace it is appended to the journal named by
// $LF_SAVE_JOURNAL first, as "<byte count>\n<text>\n" in one write. A kill can therefore leave the
// store at the last record (renamed) or the one before (killed between journal and rename), and a
// record the kill cut short is the reader's to ignore.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int IsStoreFile(const char* path) {
    const char* slash = strrchr(path, '/');
    return strcmp(slash ? slash + 1 : path, "prefs.json") == 0;
}

static void Journal(const char* from) {
    const char* journal = getenv("LF_SAVE_JOURNAL");
    if (!journal || !*journal) return;
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    struct stat st;
    if (fstat(in, &st) != 0) {
        close(in);
        return;
    }
    const size_t size = (size_t)st.st_size;
    char head[32];
    const int headLen = snprintf(head, sizeof head, "%zu\n", size);
    char* record = malloc((size_t)headLen + size + 1);
    if (!record) {
        close(in);
        return;
    }
    memcpy(record, head, (size_t)headLen);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(in, record + headLen + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += (size_t)n;
    }
    close(in);
    if (got == size) {
        record[(size_t)headLen + size] = '\n';
        const int out = open(journal, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (out >= 0) {
            // One write, so a record is whole or missing.
            if (write(out, record, (size_t)headLen + size + 1) < 0) perror("save journal");
            close(out);
        }
    }
    free(record);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    if (to && from && IsStoreFile(to)) Journal(from);
    return real(from, to);
}
