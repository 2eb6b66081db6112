<?php
// One part of a MIME message: its headers and its encoded body, or its
// subparts for a multipart.
class Mail_mimePart
{
    private string $body;
    private array $params;
    private array $subparts = [];

    // params: content_type, charset, encoding ("quoted-printable", "base64",
    // "7bit"), disposition, dfilename.
    public function __construct(string $body = '', array $params = [])
    {
        $this->body = $body;
        $this->params = $params;
    }

    public function addSubpart(Mail_mimePart $part): Mail_mimePart
    {
        $this->subparts[] = $part;
        return $part;
    }

    // ['headers' => name => value, 'body' => encoded text]
    public function encode(): array
    {
        $type = Mail::cleanHeaderValue($this->params['content_type'] ?? 'text/plain');
        $headers = [];
        if ($this->subparts) {
            $boundary = '=_' . bin2hex(random_bytes(12));
            $headers['Content-Type'] = $type . '; boundary="' . $boundary . '"';
            $body = '';
            foreach ($this->subparts as $part) {
                $encoded = $part->encode();
                $body .= '--' . $boundary . "\r\n";
                foreach ($encoded['headers'] as $name => $value) {
                    $body .= $name . ': ' . $value . "\r\n";
                }
                $body .= "\r\n" . $encoded['body'] . "\r\n";
            }
            $body .= '--' . $boundary . "--\r\n";
            return ['headers' => $headers, 'body' => $body];
        }

        if (isset($this->params['charset'])) {
            $type .= '; charset=' . Mail::cleanHeaderValue($this->params['charset']);
        }
        $file = isset($this->params['dfilename']) ? self::FileNameParameters($this->params['dfilename']) : '';
        $headers['Content-Type'] = $type . ($file !== '' && isset($this->params['disposition'])
            ? '; name="' . self::AsciiFileName($this->params['dfilename']) . '"' : '');
        $encoding = $this->params['encoding'] ?? 'quoted-printable';
        $headers['Content-Transfer-Encoding'] = $encoding;
        if (isset($this->params['disposition'])) {
            $headers['Content-Disposition'] = Mail::cleanHeaderValue($this->params['disposition']) . $file;
        }
        return ['headers' => $headers, 'body' => self::encodeBody($this->body, $encoding)];
    }

    // A file name as header parameters: without control characters, quotes
    // or backslashes; a name that is not plain ASCII also in RFC 2231's
    // encoded form, which mail programs prefer, after an ASCII fallback.
    private static function CleanFileName(string $name): string
    {
        return str_replace(['"', '\\'], '', Mail::cleanHeaderValue(preg_replace('/[\x00-\x1F\x7F]/', '', $name)));
    }

    public static function AsciiFileName(string $name): string
    {
        $clean = self::CleanFileName($name);
        $ascii = preg_replace(preg_match('//u', $clean) ? '/[^\x20-\x7E]/u' : '/[^\x20-\x7E]/', '_', $clean);
        return $ascii === '' ? 'file' : $ascii;
    }

    public static function FileNameParameters(string $name): string
    {
        $clean = self::CleanFileName($name);
        $parameters = '; filename="' . self::AsciiFileName($name) . '"';
        if (preg_match('/[^\x20-\x7E]/', $clean)) {
            $parameters .= "; filename*=UTF-8''" . rawurlencode($clean);
        }
        return $parameters;
    }

    public static function encodeBody(string $body, string $encoding): string
    {
        switch ($encoding) {
            case 'base64':
                return rtrim(chunk_split(base64_encode($body), 76, "\r\n"));
            case 'quoted-printable':
                return quoted_printable_encode(preg_replace('/\r\n|\r|\n/', "\r\n", $body));
        }
        return preg_replace('/\r\n|\r|\n/', "\r\n", $body);
    }
}
