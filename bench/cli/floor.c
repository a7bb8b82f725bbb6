/* The least work any program can do to write N braced upper-case GUIDs with
 * CR LF line ends (the output of quorvale-cli -c N -f 0 --crlf): one getrandom
 * for all the bytes, a table-driven hex encoding into one buffer, one write.
 * No version bits, no options, no safety: a floor to measure against.
 *
 *   floor N FILE   (FILE "-" for standard output)
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/random.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const size_t n = strtoul(argv[1], NULL, 10);
    unsigned char *bytes = malloc(16 * n);
    char *text = malloc(40 * n);
    if (!bytes || !text)
        return 1;
    for (size_t got = 0; got < 16 * n;) {
        const ssize_t r = getrandom(bytes + got, 16 * n - got, 0);
        if (r < 0)
            return 1;
        got += (size_t)r;
    }
    static char pairs[512];
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 256; ++i) {
        pairs[2 * i] = digits[i >> 4];
        pairs[2 * i + 1] = digits[i & 15];
    }
    char *o = text;
    for (size_t g = 0; g < n; ++g) {
        const unsigned char *b = bytes + 16 * g;
        *o++ = '{';
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                *o++ = '-';
            o[0] = pairs[2 * b[i]];
            o[1] = pairs[2 * b[i] + 1];
            o += 2;
        }
        *o++ = '}';
        *o++ = '\r';
        *o++ = '\n';
    }
    const int fd = argv[2][0] == '-' && !argv[2][1] ? 1 : open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return 1;
    for (const char *p = text; p < o;) {
        const ssize_t w = write(fd, p, (size_t)(o - p));
        if (w < 0)
            return 1;
        p += w;
    }
    return close(fd) == 0 ? 0 : 1;
}
