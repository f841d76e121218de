"""The WebSocket framing and client, against the RFC's own examples and a
loopback server that fragments, pings and sends large frames."""

import base64
import os
import socket
import struct
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from rfc6455 import (  # noqa: E402
    OP_BINARY,
    OP_CLOSE,
    OP_CONTINUATION,
    OP_PING,
    OP_PONG,
    OP_TEXT,
    ConnectionClosed,
    Frame,
    MessageAssembler,
    WebSocket,
    WebSocketError,
    accept_key,
    apply_mask,
    decode_frame,
    encode_frame,
)

KEY = bytes.fromhex("37fa213d")


class RfcExamples(unittest.TestCase):
    # RFC 6455 section 5.7, byte for byte.
    CASES = [
        ("unmasked text", OP_TEXT, b"Hello", True, None, "810548656c6c6f"),
        ("masked text", OP_TEXT, b"Hello", True, KEY, "818537fa213d7f9f4d5158"),
        ("first fragment", OP_TEXT, b"Hel", False, None, "010348656c"),
        ("last fragment", OP_CONTINUATION, b"lo", True, None, "80026c6f"),
        ("unmasked ping", OP_PING, b"Hello", True, None, "890548656c6c6f"),
        ("masked pong", OP_PONG, b"Hello", True, KEY, "8a8537fa213d7f9f4d5158"),
    ]

    def test_encode_matches_rfc(self):
        for name, op, payload, fin, key, wire in self.CASES:
            with self.subTest(name):
                self.assertEqual(encode_frame(op, payload, fin=fin, mask_key=key).hex(), wire)

    def test_decode_matches_rfc(self):
        for name, op, payload, fin, key, wire in self.CASES:
            with self.subTest(name):
                data = bytes.fromhex(wire)
                frame, used = decode_frame(data)
                self.assertEqual((frame.opcode, frame.payload, frame.fin, frame.masked), (op, payload, fin, bool(key)))
                self.assertEqual(used, len(data))

    def test_length_headers(self):
        # 256 bytes take the 16-bit form, 65536 the 64-bit form (RFC's examples).
        self.assertEqual(encode_frame(OP_BINARY, bytes(256))[:4].hex(), "827e0100")
        self.assertEqual(encode_frame(OP_BINARY, bytes(65536))[:10].hex(), "827f0000000000010000")

    def test_accept_key(self):
        self.assertEqual(accept_key("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=")


class Framing(unittest.TestCase):
    def test_round_trip_at_length_boundaries(self):
        payload = os.urandom(70000)
        for n in (0, 1, 125, 126, 127, 65535, 65536, 70000):
            for key in (None, os.urandom(4)):
                with self.subTest(length=n, masked=key is not None):
                    wire = encode_frame(OP_BINARY, payload[:n], mask_key=key)
                    header = 2 + (0 if n < 126 else 2 if n < 65536 else 8) + (4 if key else 0)
                    self.assertEqual(len(wire), header + n)
                    frame, used = decode_frame(wire + b"next")
                    self.assertEqual((frame.payload, used), (payload[:n], len(wire)))

    def test_masking_hides_payload_and_undoes_itself(self):
        data = os.urandom(1001)  # not a multiple of the key's 4 bytes
        masked = apply_mask(data, KEY)
        self.assertNotEqual(masked, data)
        self.assertEqual(apply_mask(masked, KEY), data)
        self.assertEqual(masked[4], data[4] ^ KEY[0])
        self.assertEqual(masked[1000], data[1000] ^ KEY[0])

    def test_every_short_prefix_is_incomplete(self):
        for wire in (
            encode_frame(OP_TEXT, b"x" * 300, mask_key=KEY),
            encode_frame(OP_BINARY, bytes(65536)),
        ):
            for cut in (0, 1, 2, 3, 5, 9, 13, len(wire) - 1):
                with self.subTest(length=len(wire), cut=cut):
                    self.assertEqual(decode_frame(wire[:cut]), (None, 0))

    def test_bad_frames_are_refused(self):
        cases = [
            ("reserved bit", bytes([0x80 | 0x40 | OP_TEXT, 0])),
            ("unknown opcode", bytes([0x83, 0])),
            ("long control frame", bytes([0x80 | OP_PING, 126, 0, 126]) + bytes(126)),
            ("fragmented control frame", bytes([OP_CLOSE, 0])),
            ("64-bit length top bit", bytes([0x82, 127]) + struct.pack("!Q", 1 << 63)),
        ]
        for name, wire in cases:
            with self.subTest(name):
                with self.assertRaises(WebSocketError):
                    decode_frame(wire)
        with self.assertRaises(WebSocketError):
            encode_frame(OP_PING, bytes(126))


class Assembly(unittest.TestCase):
    def test_fragments_join_around_a_ping(self):
        a = MessageAssembler()
        self.assertIsNone(a.feed(Frame(False, OP_TEXT, b"He")))
        ping = a.feed(Frame(True, OP_PING, b"?"))
        self.assertEqual(ping.opcode, OP_PING)
        self.assertIsNone(a.feed(Frame(False, OP_CONTINUATION, b"l")))
        self.assertEqual(a.feed(Frame(True, OP_CONTINUATION, b"lo")), (OP_TEXT, b"Hello"))
        # and it is ready for the next message
        self.assertEqual(a.feed(Frame(True, OP_BINARY, b"\x00")), (OP_BINARY, b"\x00"))

    def test_out_of_order_frames(self):
        with self.assertRaises(WebSocketError):
            MessageAssembler().feed(Frame(True, OP_CONTINUATION, b"x"))
        a = MessageAssembler()
        a.feed(Frame(False, OP_TEXT, b"x"))
        with self.assertRaises(WebSocketError):
            a.feed(Frame(True, OP_TEXT, b"y"))


class LoopbackServer(threading.Thread):
    """Accepts one client, then plays `script(conn, read_frame)`."""

    def __init__(self, script, answer=None):
        super().__init__(daemon=True)
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.port = self.listener.getsockname()[1]
        self.script, self.answer = script, answer
        self.received = []
        self.error = None

    def run(self):
        try:
            conn, _ = self.listener.accept()
            with conn:
                request = b""
                while b"\r\n\r\n" not in request:
                    request += conn.recv(4096)
                lines = request.split(b"\r\n")
                key = [ln.split(b":", 1)[1].strip() for ln in lines if ln.lower().startswith(b"sec-websocket-key")][0]
                answer = self.answer or accept_key(key.decode())
                conn.sendall(
                    b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    b"Sec-WebSocket-Accept: " + answer.encode() + b"\r\n\r\n"
                )
                buf = bytearray()

                def read_frame():
                    while True:
                        frame, used = decode_frame(buf)
                        if frame:
                            del buf[:used]
                            self.received.append(frame)
                            return frame
                        chunk = conn.recv(65536)
                        if not chunk:
                            raise EOFError
                        buf.extend(chunk)

                self.script(conn, read_frame)
        except Exception as e:  # reported by the test
            self.error = e
        finally:
            self.listener.close()


class Client(unittest.TestCase):
    def connect(self, server):
        server.start()
        return WebSocket.connect(f"ws://127.0.0.1:{server.port}/devtools/page/1", timeout=5)

    def test_conversation(self):
        big = os.urandom(200000)

        def script(conn, read_frame):
            request = read_frame()
            # The reply comes fragmented, with a ping between the pieces, then a large frame.
            conn.sendall(
                encode_frame(OP_TEXT, b'{"id":1,', fin=False)
                + encode_frame(OP_PING, b"beat")
                + encode_frame(OP_CONTINUATION, b'"result":', fin=False)
                + encode_frame(OP_CONTINUATION, request.payload, fin=False)
                + encode_frame(OP_CONTINUATION, b"}")
                + encode_frame(OP_BINARY, big)
            )
            read_frame()  # the pong
            conn.sendall(encode_frame(OP_CLOSE, struct.pack("!H", 1001) + b"going away"))
            read_frame()  # the close answer

        server = LoopbackServer(script)
        ws = self.connect(server)
        ws.send_text('{"ok":true}')
        self.assertEqual(ws.recv(timeout=5), '{"id":1,"result":{"ok":true}}')
        self.assertEqual(ws.recv(timeout=5), big)
        with self.assertRaises(ConnectionClosed) as closed:
            ws.recv(timeout=5)
        self.assertEqual(closed.exception.code, 1001)
        server.join(5)
        self.assertIsNone(server.error)
        sent = server.received
        self.assertTrue(all(f.masked for f in sent), "client frames must be masked")
        self.assertEqual([f.opcode for f in sent], [OP_TEXT, OP_PONG, OP_CLOSE])
        self.assertEqual(sent[1].payload, b"beat")
        self.assertEqual(sent[2].payload, struct.pack("!H", 1001))

    def test_wrong_accept_key_is_refused(self):
        server = LoopbackServer(lambda conn, read: None, answer=base64.b64encode(b"x" * 20).decode())
        with self.assertRaises(WebSocketError):
            self.connect(server)
        server.join(5)

    def test_masked_server_frame_is_refused(self):
        server = LoopbackServer(lambda conn, read: conn.sendall(encode_frame(OP_TEXT, b"hi", mask_key=KEY)))
        ws = self.connect(server)
        with self.assertRaises(WebSocketError):
            ws.recv(timeout=5)
        server.join(5)


if __name__ == "__main__":
    unittest.main()
