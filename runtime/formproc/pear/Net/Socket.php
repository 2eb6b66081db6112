<?php
// A line-oriented TCP connection for the SMTP client.
class Net_Socket
{
    private $stream = null;

    // Returns true or an error text. $host may carry "ssl://".
    public function connect(string $host, int $port, int $timeout = 30)
    {
        $errno = 0;
        $errstr = '';
        $target = (strpos($host, '://') === false ? 'tcp://' : '') . $host . ':' . $port;
        $stream = @stream_socket_client($target, $errno, $errstr, $timeout);
        if ($stream === false) {
            return "Could not connect to $host:$port: $errstr ($errno)";
        }
        stream_set_timeout($stream, $timeout);
        $this->stream = $stream;
        return true;
    }

    public function enableCrypto(): bool
    {
        return $this->stream !== null &&
               @stream_socket_enable_crypto($this->stream, true, STREAM_CRYPTO_METHOD_TLS_CLIENT) === true;
    }

    public function write(string $data): bool
    {
        if ($this->stream === null) {
            return false;
        }
        $length = strlen($data);
        for ($written = 0; $written < $length; $written += $n) {
            $n = @fwrite($this->stream, substr($data, $written));
            if ($n === false || $n === 0) {
                return false;
            }
        }
        return true;
    }

    // One line without its line break, or null at the end of the stream.
    public function readLine(): ?string
    {
        if ($this->stream === null) {
            return null;
        }
        $line = fgets($this->stream, 4096);
        return $line === false ? null : rtrim($line, "\r\n");
    }

    public function disconnect(): void
    {
        if ($this->stream !== null) {
            fclose($this->stream);
            $this->stream = null;
        }
    }
}
