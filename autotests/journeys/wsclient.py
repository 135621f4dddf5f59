"""A WebSocket client of a few lines, enough for a browser's debugging
protocols on the loopback address: text messages, one connection, blocking
calls. Debian 12's python3-websockets has no blocking client, and the
journeys should need nothing beyond Python itself.

connect(url) -> Connection with send(text), recv(timeout=None) -> text, close()."""

import base64
import os
import socket
import struct
import urllib.parse


class Closed(Exception):
    pass


class Connection:
    def __init__(self, sock):
        self.sock = sock
        self.buffer = b""

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(max(65536, n - len(self.buffer)))
            if not chunk:
                raise Closed("the connection was closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _frame(self, opcode, payload):
        # A client masks every frame it sends.
        header = bytes([0x80 | opcode])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack("!H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack("!Q", n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def send(self, text):
        self._frame(0x1, text.encode("utf-8"))

    def recv(self, timeout=None):
        """The next text message; socket.timeout (TimeoutError) when none
        came within timeout seconds."""
        self.sock.settimeout(timeout)
        try:
            message = b""
            while True:
                first, second = self._read(2)
                opcode, final = first & 0x0F, first & 0x80
                n = second & 0x7F
                if n == 126:
                    n = struct.unpack("!H", self._read(2))[0]
                elif n == 127:
                    n = struct.unpack("!Q", self._read(8))[0]
                payload = self._read(n)
                if opcode == 0x8:
                    raise Closed("the browser closed the connection")
                if opcode == 0x9:
                    self._frame(0xA, payload)  # pong
                    continue
                if opcode in (0x0, 0x1, 0x2):
                    message += payload
                    if final:
                        return message.decode("utf-8")
        finally:
            self.sock.settimeout(None)

    def close(self):
        try:
            self._frame(0x8, b"")
        except OSError:
            pass
        self.sock.close()


def connect(url, timeout=30, **_ignored):
    parts = urllib.parse.urlsplit(url)
    sock = socket.create_connection((parts.hostname, parts.port or 80), timeout=timeout)
    key = base64.b64encode(os.urandom(16)).decode()
    path = parts.path or "/"
    if parts.query:
        path += "?" + parts.query
    # A handshake that fails leaves no socket open behind it.
    try:
        sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\nUpgrade: websocket\r\n"
                      f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        connection = Connection(sock)
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = sock.recv(4096)
            if not chunk:
                raise Closed("the browser refused the connection")
            response += chunk
        head, connection.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise Closed("no WebSocket here: " + head.split(b"\r\n", 1)[0].decode(errors="replace"))
    except BaseException:
        sock.close()
        raise
    sock.settimeout(None)
    return connection
