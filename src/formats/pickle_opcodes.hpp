// Pickle opcode bytes (protocols 0 to 5) and their names, shared by the reader and the writer.
#pragma once

#include <cstdint>

namespace kiv::formats::pickle_op {

// Values and containers.
constexpr std::uint8_t MARK = '(';
constexpr std::uint8_t STOP = '.';
constexpr std::uint8_t POP = '0';
constexpr std::uint8_t POP_MARK = '1';
constexpr std::uint8_t DUP = '2';
constexpr std::uint8_t FLOAT = 'F';
// INT, FLOAT and LONG carry their value as text up to a newline, while the BIN forms carry
// fixed-width bytes.
constexpr std::uint8_t INT = 'I';
constexpr std::uint8_t BININT = 'J';
constexpr std::uint8_t BININT1 = 'K';
constexpr std::uint8_t LONG = 'L';
// Two unsigned bytes, low byte first: 300 is stored as 'M' 2C 01. Negative numbers need BININT,
// whose four bytes are signed.
constexpr std::uint8_t BININT2 = 'M';
constexpr std::uint8_t NONE = 'N';
constexpr std::uint8_t STRING = 'S';
constexpr std::uint8_t BINSTRING = 'T';
constexpr std::uint8_t SHORT_BINSTRING = 'U';
constexpr std::uint8_t UNICODE = 'V';
constexpr std::uint8_t BINUNICODE = 'X';
constexpr std::uint8_t APPEND = 'a';
constexpr std::uint8_t DICT = 'd';
constexpr std::uint8_t EMPTY_DICT = '}';
constexpr std::uint8_t APPENDS = 'e';
constexpr std::uint8_t GET = 'g';
constexpr std::uint8_t BINGET = 'h';
constexpr std::uint8_t LONG_BINGET = 'j';
constexpr std::uint8_t LIST = 'l';
constexpr std::uint8_t EMPTY_LIST = ']';
constexpr std::uint8_t PUT = 'p';
constexpr std::uint8_t BINPUT = 'q';
constexpr std::uint8_t LONG_BINPUT = 'r';
constexpr std::uint8_t SETITEM = 's';
// Collects everything above the topmost MARK, whereas TUPLE1 to TUPLE3 take a fixed number of
// items and need no MARK.
constexpr std::uint8_t TUPLE = 't';
constexpr std::uint8_t EMPTY_TUPLE = ')';
constexpr std::uint8_t SETITEMS = 'u';
// The eight bytes are big-endian, unlike the binary integers, so the two cannot share a byte-order
// routine.
constexpr std::uint8_t BINFLOAT = 'G';
// From here the values lie above 0x7F. A byte held in a signed char would compare as negative and
// never match, so it must be converted to std::uint8_t first.
constexpr std::uint8_t PROTO = 0x80;
constexpr std::uint8_t TUPLE1 = 0x85;
constexpr std::uint8_t TUPLE2 = 0x86;
constexpr std::uint8_t TUPLE3 = 0x87;
constexpr std::uint8_t NEWTRUE = 0x88;
constexpr std::uint8_t NEWFALSE = 0x89;
// A length byte, then that many little-endian two's complement bytes: 255 is stored as 02 FF 00,
// because a lone FF would mean -1.
constexpr std::uint8_t LONG1 = 0x8a;
constexpr std::uint8_t LONG4 = 0x8b;
constexpr std::uint8_t SHORT_BINUNICODE = 0x8c;
constexpr std::uint8_t BINUNICODE8 = 0x8d;
// Has no argument: the memo index is the number of entries already stored, so reader and writer
// must count alike.
constexpr std::uint8_t MEMOIZE = 0x94;
constexpr std::uint8_t FRAME = 0x95;

// Opcodes that build anything but plain data; the reader refuses them by name.
constexpr std::uint8_t GLOBAL = 'c';
constexpr std::uint8_t STACK_GLOBAL = 0x93;
// Calls a callable taken from the stack, which is how a pickle can run code while it loads.
constexpr std::uint8_t REDUCE = 'R';
constexpr std::uint8_t BUILD = 'b';
constexpr std::uint8_t INST = 'i';
constexpr std::uint8_t OBJ = 'o';
constexpr std::uint8_t NEWOBJ = 0x81;
constexpr std::uint8_t NEWOBJ_EX = 0x92;
constexpr std::uint8_t EXT1 = 0x82;
constexpr std::uint8_t EXT2 = 0x83;
constexpr std::uint8_t EXT4 = 0x84;
constexpr std::uint8_t PERSID = 'P';
constexpr std::uint8_t BINPERSID = 'Q';
constexpr std::uint8_t BINBYTES = 'B';
constexpr std::uint8_t SHORT_BINBYTES = 'C';
constexpr std::uint8_t BINBYTES8 = 0x8e;
constexpr std::uint8_t BYTEARRAY8 = 0x96;
constexpr std::uint8_t EMPTY_SET = 0x8f;
constexpr std::uint8_t ADDITEMS = 0x90;
constexpr std::uint8_t FROZENSET = 0x91;
constexpr std::uint8_t NEXT_BUFFER = 0x97;
constexpr std::uint8_t READONLY_BUFFER = 0x98;

// The opcode's name as the format documents it, or nullptr for a byte that is no opcode.
const char *name(std::uint8_t op);

} // namespace kiv::formats::pickle_op
