"""A minimal RFC 6455 WebSocket client: enough for Chromium's DevTools socket.

The framing is plain functions (encode_frame, decode_frame, apply_mask) and a
MessageAssembler for fragmented messages, so they can be tested without a
socket. WebSocket puts them on a TCP connection: the opening handshake,
masked client frames, replies to pings and the closing handshake.
"""

import base64
import hashlib
import os
import socket
import struct
import urllib.parse

GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"

OP_CONTINUATION = 0x0
OP_TEXT = 0x1
OP_BINARY = 0x2
OP_CLOSE = 0x8
OP_PING = 0x9
OP_PONG = 0xA

DATA_OPCODES = (OP_TEXT, OP_BINARY)
CONTROL_OPCODES = (OP_CLOSE, OP_PING, OP_PONG)


class WebSocketError(Exception):
    pass


class ConnectionClosed(WebSocketError):
    def __init__(self, code=None, reason=""):
        super().__init__(f"websocket closed (code {code}{', ' + reason if reason else ''})")
        self.code = code
        self.reason = reason


def apply_mask(data, key):
    """XORs data with the 4-byte key repeated; masking and unmasking are the same."""
    if len(key) != 4:
        raise ValueError("mask key must be 4 bytes")
    n = len(data)
    if n == 0:
        return b""
    # One big-integer XOR instead of a Python loop: screenshots run to megabytes.
    repeated = (key * (n // 4 + 1))[:n]
    return (int.from_bytes(data, "little") ^ int.from_bytes(repeated, "little")).to_bytes(n, "little")


def encode_frame(opcode, payload=b"", fin=True, mask_key=None):
    """One frame. Clients must mask (RFC 6455 5.3): pass a 4-byte mask_key."""
    if isinstance(payload, str):
        payload = payload.encode("utf-8")
    if opcode in CONTROL_OPCODES and (len(payload) > 125 or not fin):
        raise WebSocketError("control frames carry at most 125 bytes and are never fragmented")
    head = bytearray([(0x80 if fin else 0) | opcode])
    mask_bit = 0x80 if mask_key is not None else 0
    n = len(payload)
    if n < 126:
        head.append(mask_bit | n)
    elif n < 1 << 16:
        head.append(mask_bit | 126)
        head += struct.pack("!H", n)
    else:
        head.append(mask_bit | 127)
        head += struct.pack("!Q", n)
    if mask_key is None:
        return bytes(head) + payload
    return bytes(head) + mask_key + apply_mask(payload, mask_key)


class Frame:
    __slots__ = ("fin", "opcode", "payload", "masked")

    def __init__(self, fin, opcode, payload, masked=False):
        self.fin, self.opcode, self.payload, self.masked = fin, opcode, payload, masked

    def __repr__(self):
        return f"Frame(fin={self.fin}, opcode={self.opcode:#x}, {len(self.payload)} bytes)"


def decode_frame(buf):
    """Parses one frame from the start of buf.

    Returns (Frame, bytes consumed), or (None, 0) when buf holds only part of
    a frame. A masked frame is unmasked (frame.masked tells it was).
    """
    if len(buf) < 2:
        return None, 0
    b0, b1 = buf[0], buf[1]
    if b0 & 0x70:
        raise WebSocketError("reserved bits set without an extension")
    fin, opcode = bool(b0 & 0x80), b0 & 0x0F
    if opcode not in DATA_OPCODES + CONTROL_OPCODES + (OP_CONTINUATION,):
        raise WebSocketError(f"unknown opcode {opcode:#x}")
    masked, n = bool(b1 & 0x80), b1 & 0x7F
    pos = 2
    if n == 126:
        if len(buf) < pos + 2:
            return None, 0
        (n,) = struct.unpack_from("!H", buf, pos)
        pos += 2
    elif n == 127:
        if len(buf) < pos + 8:
            return None, 0
        (n,) = struct.unpack_from("!Q", buf, pos)
        if n >> 63:
            raise WebSocketError("64-bit length with the top bit set")
        pos += 8
    if opcode in CONTROL_OPCODES and (n > 125 or not fin):
        raise WebSocketError("oversized or fragmented control frame")
    key = b""
    if masked:
        if len(buf) < pos + 4:
            return None, 0
        key = bytes(buf[pos : pos + 4])
        pos += 4
    if len(buf) < pos + n:
        return None, 0
    payload = bytes(buf[pos : pos + n])
    if masked:
        payload = apply_mask(payload, key)
    return Frame(fin, opcode, payload, masked), pos + n


class MessageAssembler:
    """Joins data frames and their continuations into messages.

    feed() returns (opcode, payload) for a complete data message, the frame
    itself for a control frame (which may arrive between fragments), or None
    while a fragmented message is still open.
    """

    def __init__(self):
        self._opcode = None
        self._parts = []

    def feed(self, frame):
        if frame.opcode in CONTROL_OPCODES:
            return frame
        if frame.opcode == OP_CONTINUATION:
            if self._opcode is None:
                raise WebSocketError("continuation frame without a message to continue")
            self._parts.append(frame.payload)
        else:
            if self._opcode is not None:
                raise WebSocketError("new data frame inside a fragmented message")
            self._opcode = frame.opcode
            self._parts = [frame.payload]
        if not frame.fin:
            return None
        opcode, payload = self._opcode, b"".join(self._parts)
        self._opcode, self._parts = None, []
        return opcode, payload


def accept_key(key):
    return base64.b64encode(hashlib.sha1((key + GUID).encode("ascii")).digest()).decode("ascii")


def close_payload(code, reason=""):
    return struct.pack("!H", code) + reason.encode("utf-8")[:123]


def parse_close_payload(payload):
    if len(payload) < 2:
        return None, ""
    return struct.unpack("!H", payload[:2])[0], payload[2:].decode("utf-8", "replace")


class WebSocket:
    """A client connection. recv() returns whole text or binary messages."""

    def __init__(self, sock, leftover=b""):
        self.sock = sock
        self._buf = bytearray(leftover)
        self._assembler = MessageAssembler()
        self.closed = False

    @classmethod
    def connect(cls, url, timeout=10.0):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "ws":
            raise WebSocketError(f"only ws:// is supported: {url}")
        host, port = parts.hostname, parts.port or 80
        path = parts.path or "/"
        if parts.query:
            path += "?" + parts.query
        sock = socket.create_connection((host, port), timeout=timeout)
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        key = base64.b64encode(os.urandom(16)).decode("ascii")
        # No Origin header: Chromium refuses origins it was not told to allow.
        request = (
            f"GET {path} HTTP/1.1\r\n"
            f"Host: {host}:{port}\r\n"
            "Upgrade: websocket\r\n"
            "Connection: Upgrade\r\n"
            f"Sec-WebSocket-Key: {key}\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n"
        )
        sock.sendall(request.encode("ascii"))
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = sock.recv(4096)
            if not chunk:
                sock.close()
                raise WebSocketError("connection closed during the handshake")
            response += chunk
            if len(response) > 65536:
                sock.close()
                raise WebSocketError("handshake response too long")
        head, leftover = response.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        status = lines[0].split(" ", 2)
        if len(status) < 2 or status[1] != "101":
            sock.close()
            raise WebSocketError(f"handshake refused: {lines[0]}")
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        if headers.get("sec-websocket-accept") != accept_key(key):
            sock.close()
            raise WebSocketError("handshake answer has the wrong Sec-WebSocket-Accept")
        return cls(sock, leftover)

    def _send(self, opcode, payload=b"", fin=True):
        self.sock.sendall(encode_frame(opcode, payload, fin=fin, mask_key=os.urandom(4)))

    def send_text(self, text):
        self._send(OP_TEXT, text.encode("utf-8"))

    def send_binary(self, data):
        self._send(OP_BINARY, data)

    def ping(self, data=b""):
        self._send(OP_PING, data)

    def _read_frame(self, timeout):
        self.sock.settimeout(timeout)
        while True:
            frame, used = decode_frame(self._buf)
            if frame is not None:
                del self._buf[:used]
                return frame
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                self.closed = True
                raise ConnectionClosed(1006, "connection dropped")
            self._buf += chunk

    def recv(self, timeout=None):
        """The next text (str) or binary (bytes) message; raises socket.timeout."""
        if self.closed:
            raise ConnectionClosed()
        try:
            return self._recv(timeout)
        except ConnectionClosed:
            raise
        except WebSocketError:
            # A protocol error fails the connection (status 1002).
            try:
                self._send(OP_CLOSE, close_payload(1002))
            except OSError:
                pass
            self.closed = True
            self.sock.close()
            raise

    def _recv(self, timeout):
        while True:
            frame = self._read_frame(timeout)
            if frame.masked:
                raise WebSocketError("the server masked a frame")
            got = self._assembler.feed(frame)
            if got is None:
                continue
            if isinstance(got, Frame):
                if got.opcode == OP_PING:
                    self._send(OP_PONG, got.payload)
                elif got.opcode == OP_CLOSE:
                    code, reason = parse_close_payload(got.payload)
                    try:
                        self._send(OP_CLOSE, got.payload[:2])
                    except OSError:
                        pass
                    self.closed = True
                    self.sock.close()
                    raise ConnectionClosed(code, reason)
                continue  # an unsolicited pong
            opcode, payload = got
            return payload.decode("utf-8") if opcode == OP_TEXT else payload

    def close(self, code=1000, reason="", timeout=2.0):
        if self.closed:
            return
        try:
            self._send(OP_CLOSE, close_payload(code, reason))
            # Wait for the peer's close frame, dropping anything before it.
            while True:
                frame = self._read_frame(timeout)
                if frame.opcode == OP_CLOSE:
                    break
        except (OSError, WebSocketError):
            pass
        finally:
            self.closed = True
            self.sock.close()
