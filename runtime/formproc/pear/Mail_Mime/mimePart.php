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
        $headers['Content-Type'] = $type;
        $encoding = $this->params['encoding'] ?? 'quoted-printable';
        $headers['Content-Transfer-Encoding'] = $encoding;
        if (isset($this->params['disposition'])) {
            $disposition = Mail::cleanHeaderValue($this->params['disposition']);
            if (isset($this->params['dfilename'])) {
                $file = str_replace(['"', '\\'], '', Mail::cleanHeaderValue($this->params['dfilename']));
                $disposition .= '; filename="' . $file . '"';
            }
            $headers['Content-Disposition'] = $disposition;
        }
        return ['headers' => $headers, 'body' => self::encodeBody($this->body, $encoding)];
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
