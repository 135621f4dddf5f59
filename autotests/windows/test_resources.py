#!/usr/bin/env python3
"""The reader of a Windows version resource (resources.py) on blocks made
here: a whole one read back, and damaged ones refused at once with a
message, never read for ever. Python alone, no Windows file needed."""

import signal
import struct
import unittest

import resources


def padded(data):
    return data + b'\0' * (-len(data) % 4)


def block(key, kind=1, value=b'', value_length=None, children=(), length=None):
    """A version resource block as a resource compiler lays it out: header,
    NUL-terminated UTF-16 key, value and children, each on 4 bytes."""
    body = padded(b'\0' * 6 + key.encode('utf-16-le') + b'\0\0')
    body = padded(body + value) if value else body
    body += b''.join(padded(child) for child in children)
    if value_length is None:
        value_length = len(value) // 2 if kind == 1 else len(value)
    return struct.pack('<HHH', len(body) if length is None else length, value_length, kind) + body[6:]


def text(key, value):
    return block(key, value=(value + '\0').encode('utf-16-le'))


STRINGS = {'FileDescription': 'Мирвета', 'ProductName': 'Мирвета', 'FileVersion': '1.2.3',
           'ProductVersion': '1.2.3', 'OriginalFilename': 'program.exe', 'Comments': ''}


def version_info(strings=STRINGS, last=None):
    """A whole VS_VERSIONINFO; last, when given, is one more raw block
    among the strings."""
    table = [text(k, v) for k, v in strings.items()] + ([last] if last is not None else [])
    fixed = struct.pack('<13I', 0xFEEF04BD, 0x10000, *[0] * 11)
    return block('VS_VERSION_INFO', kind=0, value=fixed, children=[
        block('StringFileInfo', children=[block('041904B0', children=table)]),
        block('VarFileInfo', children=[block('Translation', kind=0, value=struct.pack('<HH', 0x419, 1200))])])


def read(data, seconds=5):
    """version_strings(data), failing the test if it is still reading after
    a few seconds: a reader that loops would otherwise stop the whole run."""
    def stuck(*_):
        raise AssertionError(f'still reading the resource after {seconds} s')
    before = signal.signal(signal.SIGALRM, stuck)
    signal.alarm(seconds)
    try:
        return resources.version_strings(data)
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGALRM, before)


class VersionStrings(unittest.TestCase):
    def test_whole_block(self):
        self.assertEqual(read(version_info()), STRINGS)

    def test_cut_short_in_a_key(self):
        data = version_info()
        # (the key cut into, how far into it in bytes): at a character's
        # edge, inside one, and the NUL itself cut.
        for key, into in (('VS_VERSION_INFO', 4), ('VS_VERSION_INFO', 5), ('StringFileInfo', 2),
                          ('FileDescription', 9), ('OriginalFilename', 2 * len('OriginalFilename')),
                          ('OriginalFilename', 2 * len('OriginalFilename') + 1), ('Comments', 0)):
            with self.subTest(key=key, into=into):
                at = data.index(key.encode('utf-16-le')) + into
                with self.assertRaisesRegex(ValueError, 'no terminating NUL'):
                    read(data[:at])

    def test_key_past_its_block(self):
        # The file goes on, with NULs after it, but the block ends inside its key.
        for short in (6, 8, 6 + 2 * len('Broken') - 2, 6 + 2 * len('Broken')):
            with self.subTest(length=short):
                broken = text('Broken', 'value')
                broken = struct.pack('<H', short) + broken[2:]
                with self.assertRaisesRegex(ValueError, 'no terminating NUL'):
                    read(version_info(last=broken))

    def test_key_ending_at_its_block_end(self):
        # A block no longer than its header and key is still whole.
        bare = struct.pack('<HHH', 6 + 2 * len('Bare') + 2, 0, 1) + 'Bare\0'.encode('utf-16-le')
        self.assertEqual(read(version_info(last=bare)), {**STRINGS, 'Bare': ''})


if __name__ == '__main__':
    unittest.main()
