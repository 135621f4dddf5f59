#!/usr/bin/env python3
"""What Windows reads from the program's file before it runs it: the
manifest (rights, supported systems, DPI awareness) and the version
resource (the description Task Manager shows as the program's name).
Read with wrestool (icoutils), as any resource reader would.

Usage: resources.py PROGRAM.exe DISPLAY_NAME VERSION"""

import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET


def resource(exe, kind):
    """The raw data of the first resource of a type (by number)."""
    out = subprocess.run(['wrestool', '-x', '--raw', '-t', str(kind), exe], capture_output=True, check=True).stdout
    if not out:
        sys.exit(f'{exe}: no resource of type {kind}')
    return out


def version_strings(data):
    """The StringFileInfo values of a VS_VERSIONINFO block, by name."""
    strings = {}

    def key_at(start, stop):
        """The NUL-terminated UTF-16 key at start and the offset after its
        NUL; a key must end before stop, its block's end."""
        for end in range(start, stop - 1, 2):
            if data[end:end + 2] == b'\0\0':
                return data[start:end].decode('utf-16-le'), end + 2
        # A file cut short or a damaged block: no NUL before the block's end.
        raise ValueError(f'the key at byte {start} has no terminating NUL before byte {stop}')

    def walk(offset, path):
        length, value_length, kind = struct.unpack_from('<HHH', data, offset)
        key, after = key_at(offset + 6, min(offset + length, len(data)))
        value_at = (after + 3) & ~3
        if kind == 1 and path[:1] == ['StringFileInfo'] and len(path) == 2:
            # A string: its length counts UTF-16 units, its final NUL too.
            strings[key] = data[value_at:value_at + 2 * value_length].decode('utf-16-le').rstrip('\0')
            value_bytes = 2 * value_length
        else:
            value_bytes = value_length if kind == 0 else 2 * value_length
        child = (value_at + value_bytes + 3) & ~3
        while child < offset + length:
            child_length = struct.unpack_from('<H', data, child)[0]
            if child_length == 0:
                break
            walk(child, path + [key] if key != 'VS_VERSION_INFO' else path)
            child = (child + child_length + 3) & ~3

    walk(0, [])
    return strings


def main():
    exe, name, version = sys.argv[1:4]
    failures = []

    # Elements by name: each kind has one namespace in a manifest.
    manifest = ET.fromstring(resource(exe, 24))
    level = manifest.find('.//{*}requestedExecutionLevel')
    if level is None or level.get('level') != 'asInvoker' or level.get('uiAccess') != 'false':
        failures.append('the manifest does not ask to run as the invoker, without UI access')
    systems = {e.get('Id') for e in manifest.findall('.//{*}supportedOS')}
    # Windows 10 and 11 share one id; Qt 6.8 runs on nothing older.
    if systems != {'{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'}:
        failures.append(f'the manifest names {sorted(systems)}, not Windows 10 and 11 alone')
    awareness = manifest.find('.//{*}dpiAwareness')
    if awareness is None or awareness.text.strip() != 'PerMonitorV2':
        failures.append('the manifest does not declare per-monitor (v2) DPI awareness')
    aware = manifest.find('.//{*}dpiAware')
    if aware is None or aware.text.strip() != 'true/pm':
        failures.append('the manifest lacks the older systems\' per-monitor DPI awareness')

    try:
        strings = version_strings(resource(exe, 16))
    except (ValueError, struct.error) as error:
        sys.exit(f'FAIL: {exe}: the version resource cannot be read: {error}')
    # The file's name as built: the target's, which windows/mirveta.rc.in repeats.
    wanted = {'FileDescription': name, 'ProductName': name, 'FileVersion': version,
              'ProductVersion': version, 'OriginalFilename': os.path.basename(exe)}
    for key, value in wanted.items():
        if strings.get(key) != value:
            failures.append(f'{key} is {strings.get(key)!r}, not {value!r}')

    for failure in failures:
        print(f'FAIL: {failure}')
    if failures:
        sys.exit(1)
    print(f'PASS: manifest and version of {exe}: ' + ', '.join(f'{k} {v!r}' for k, v in sorted(strings.items())))


if __name__ == '__main__':
    main()
