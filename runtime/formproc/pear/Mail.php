<?php
// Mail transports of the form processor: "mail" (PHP's mail()) and "smtp".
// Classes of the transports live in Mail/mail.php and Mail/smtp.php.
class Mail
{
    // A transport object with send($recipients, array $headers, string $body),
    // which returns true or an error text.
    public static function factory(string $driver, array $params = [])
    {
        $class = 'Mail_' . strtolower($driver);
        if (!in_array($class, ['Mail_mail', 'Mail_smtp'], true) || !class_exists($class, false)) {
            throw new RuntimeException("The mail transport '$driver' is not available in this form processor");
        }
        return new $class($params);
    }

    // A header value cannot start a new header line.
    public static function cleanHeaderValue($value): string
    {
        return trim(str_replace(["\r", "\n", "\0"], '', (string)$value));
    }

    // RFC 2047 encoded words for a header text that is not plain ASCII,
    // folded so that no line passes 76 characters: $used characters (the
    // header's name, "Subject: ") stand before the first word on its line,
    // every further word has a line of its own after one space. With
    // $atBlanks a word ends after a blank of the text where one can.
    public static function encodeHeaderText(string $text, int $used = 0, bool $atBlanks = false): string
    {
        $text = self::cleanHeaderValue($text);
        if (!preg_match('/[^\x20-\x7E]/', $text)) {
            return $text;
        }
        // Split on whole UTF-8 characters so that each encoded word stays valid.
        $chars = preg_split('//u', $text, -1, PREG_SPLIT_NO_EMPTY);
        if ($chars === false) {
            $chars = str_split($text);
        }
        // A word is "=?UTF-8?B?" and "?=" around 4 characters per 3 bytes.
        $bytesFor = static function (int $room): int {
            return max(3, intdiv($room - 12, 4) * 3);
        };
        $limit = $bytesFor(76 - max(0, $used));
        $words = [];
        $chunk = '';
        foreach ($chars as $char) {
            if ($chunk !== '' && strlen($chunk) + strlen($char) > $limit) {
                $blank = $atBlanks ? strrpos($chunk, ' ') : false;
                $rest = $blank === false ? '' : substr($chunk, $blank + 1);
                $words[] = '=?UTF-8?B?' . base64_encode(substr($chunk, 0, strlen($chunk) - strlen($rest))) . '?=';
                $chunk = $rest;
                $limit = $bytesFor(75);
            }
            $chunk .= $char;
        }
        if ($chunk !== '') {
            $words[] = '=?UTF-8?B?' . base64_encode($chunk) . '?=';
        }
        return implode("\r\n ", $words);
    }

    // "Name <address>" with the name encoded and quoted as needed; $used
    // characters stand before it on its line (the header's name, "To: ").
    public static function formatAddress(string $address, string $name = '', int $used = 10): string
    {
        $address = self::cleanHeaderValue($address);
        $name = self::cleanHeaderValue(str_replace(['"', '\\', '<', '>'], '', $name));
        if ($name === '') {
            return $address;
        }
        if (preg_match('/[^\x20-\x7E]/', $name)) {
            return self::encodePhrase($name, $used) . ' <' . $address . '>';
        }
        return '"' . $name . '" <' . $address . '>';
    }

    // A display name beyond ASCII as a phrase of RFC 2047: plain words stay
    // as they are and each run of other words becomes one encoded word, cut
    // between its words only when it is too long for one (readers drop the
    // blank between two encoded words, and some put one in). The first word
    // fits after $used characters, every other one on a line of its own.
    private static function encodePhrase(string $name, int $used): string
    {
        $phrase = [];
        $run = '';
        $flush = static function () use (&$phrase, &$run, $used) {
            if ($run !== '') {
                $phrase[] = self::encodeHeaderText($run, $phrase ? 1 : $used, true);
                $run = '';
            }
        };
        foreach (preg_split('/ +/', $name, -1, PREG_SPLIT_NO_EMPTY) as $word) {
            if (preg_match('/^[A-Za-z0-9!#$%&\'*+\/^_`{|}~-]+$/', $word)) {
                $flush();
                $phrase[] = $word;
            } else {
                $run .= ($run === '' ? '' : ' ') . $word;
            }
        }
        $flush();
        return implode(' ', $phrase);
    }

    // A header's value folded at its blanks so that no line of "Name: value"
    // passes 76 characters (the limit of lines with encoded words, within
    // the 78 of any header line); unfolding gives the value back. Line breaks in
    // the value are dropped first, folds included: only the folds made here
    // remain, and none can start a header of its own. A word longer than a
    // line stays whole.
    public static function foldHeaderValue(string $name, $value): string
    {
        $words = explode(' ', self::cleanHeaderValue($value));
        $folded = array_shift($words);
        $width = strlen($name) + 2 + strlen($folded);
        foreach ($words as $word) {
            if ($word !== '' && $width + 1 + strlen($word) > 76) {
                $folded .= "\r\n " . $word;
                $width = 1 + strlen($word);
            } else {
                $folded .= ' ' . $word;
                $width += 1 + strlen($word);
            }
        }
        return $folded;
    }

    // Header lines from name => value, each folded as foldHeaderValue does.
    public static function prepareHeaders(array $headers, array $skip = []): string
    {
        $lines = [];
        foreach ($headers as $name => $value) {
            $name = preg_replace('/[^A-Za-z0-9-]/', '', (string)$name);
            if ($name === '' || in_array(strtolower($name), $skip, true)) {
                continue;
            }
            $lines[] = $name . ': ' . self::foldHeaderValue($name, $value);
        }
        return implode("\r\n", $lines);
    }
}
