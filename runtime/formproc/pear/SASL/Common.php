<?php
// Helpers shared by the login methods.
class Auth_SASL_Common
{
    public static function hmacMD5(string $key, string $data): string
    {
        return hash_hmac('md5', $data, $key);
    }
}
