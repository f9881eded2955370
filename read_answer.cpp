// SPDX-License-Identifier: MIT
#include "read_answer.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace
{

// The byte next to be read, left there to be read, or EOF.
int
peek(FILE *in)
{
	const int c = getc(in);
	return c == EOF ? EOF : ungetc(c, in);
}

// Skips white space and returns the byte after it, left there, or EOF.
int
peek_past_white_space(FILE *in)
{
	int c;
	while (isspace(c = peek(in)))
		getc(in);
	return c;
}

// Adds the next byte of the word to what is shown of it, escaped where it
// must be; the byte after the last that is shown becomes "...", and false
// says that no more is shown.
bool
show(refused_word *refused, int c)
{
	char *end = refused->text + refused->used;
	const std::size_t room = sizeof refused->text - refused->used;
	if (refused->shown == refused_shown) {
		snprintf(end, room, "...");
		return false;
	}
	const char *format = "%c";
	if (c == '"' || c == '\\')
		format = "\\%c";
	else if (c < ' ' || c > '~')
		format = "\\x%02x";
	refused->used +=
	    static_cast<std::size_t>(snprintf(end, room, format, c));
	refused->shown++;
	return true;
}

// Says why a read gave no value.  A stream error, or the C library out of
// memory for a number's digits, is a failure to read; input that ended is
// told as such; anything else is refused.  A refused word is shown from
// taken, the bytes of it that the read took and that are known, then the
// rest of it up to the white space or end of input that ends it; a sign
// that begins taken is shown as it is, and not counted as a byte shown.
answer
refuse(FILE *in, const char *taken, refused_word *refused)
{
	if (ferror(in) || errno == ENOMEM)
		return answer::failed;
	if (feof(in))
		return answer::ended;
	if (*taken == '+' || *taken == '-')
		refused->text[refused->used++] = *taken++;
	bool more = true;
	while (*taken != '\0' && more)
		more = show(refused, *taken++);
	int c;
	while (more && (c = getc(in)) != EOF && !isspace(c))
		more = show(refused, c);
	return answer::refused;
}

// Whether the C library's "%lf" takes "nan(" with the letters, digits and
// underscores after it and the ")" that closes them, as newer ones do, or
// "nan" alone, leaving the "(".
bool
reads_nan_sequence()
{
	double nan;
	int taken = 0;
	return sscanf("nan()", "%lf%n", &nan, &taken) == 1 && taken == 5;
}

// Adds a byte to the word taken where there is room.  Past the bytes that
// are shown of a word, only a NaN's payload could change, and no answer
// depends on that.
void
add(char *word, std::size_t *length, std::size_t size, int c)
{
	if (*length < size - 1)
		word[(*length)++] = static_cast<char>(c);
}

// Takes as much of "nan", or of "inf" or "infinity", as the input holds, in
// any case, adding the bytes to word, and says whether they are the whole
// of one.  The byte that stops them is left, as "%lf" leaves it after "inf":
// the next byte is read only where it may continue the word.
bool
take_name(FILE *in, char *word, std::size_t *length, std::size_t size)
{
	const char *name = tolower(peek(in)) == 'i' ? "infinity" : "nan";
	for (std::size_t k = 0; name[k] != '\0'; k++) {
		const int c = getc(in);
		if (c == EOF || tolower(c) != name[k]) {
			if (c != EOF)
				ungetc(c, in);
			// "inf" is whole where no 'i' follows to begin
			// "inity"; "nan" is not whole before its end.
			return k == 3;
		}
		add(word, length, size, c);
	}
	if (*name == 'i' || peek(in) != '(' || !reads_nan_sequence())
		return true;
	int c = getc(in);
	do
		add(word, length, size, c);
	while ((c = getc(in)) != EOF && (isalnum(c) || c == '_'));
	if (c == ')') {
		add(word, length, size, c);
		return true;
	}
	if (c != EOF)
		ungetc(c, in);
	return false;
}

} // namespace

answer
read_count(FILE *in, long long *count, refused_word *refused)
{
	*refused = {};
	errno = 0;
	const int first = peek_past_white_space(in);
	if (fscanf(in, "%lld", count) == 1)
		return answer::read;
	// "%lld" that fails after a sign has taken the sign alone.
	const char sign[] = {static_cast<char>(first), '\0'};
	return refuse(in, first == '+' || first == '-' ? sign : "", refused);
}

answer
read_height(FILE *in, double *height, refused_word *refused)
{
	*refused = {};
	errno = 0;
	// A sign, the bytes of a name that are shown and one more, for the
	// "..." after them, and the end.
	char taken[1 + refused_shown + 1 + 1] = {};
	std::size_t length = 0;
	int c = peek_past_white_space(in);
	if (c == '+' || c == '-') {
		taken[length++] = static_cast<char>(getc(in));
		c = peek(in);
	}
	if (tolower(c) == 'i' || tolower(c) == 'n') {
		if (take_name(in, taken, &length, sizeof taken)) {
			*height = strtod(taken, nullptr);
			return answer::read;
		}
	} else if (length == 0 || (!isspace(c) && c != '+' && c != '-')) {
		// After a sign taken here, "%lf" reads what follows it as it
		// would read it after its own sign, as long as that is not
		// white space nor a second sign, which it would take: the
		// value is then the same but for its sign, since rounding to
		// nearest is the same on both sides of zero.
		if (fscanf(in, "%lf", height) == 1) {
			if (*taken == '-')
				*height = -*height;
			return answer::read;
		}
		// A read that fails after a point, or after "0x", has taken
		// them, and which "x" it took is not known: the word is
		// shown from where the read stopped.
		if (c == '.' || c == '0')
			*taken = '\0';
	}
	return refuse(in, taken, refused);
}
