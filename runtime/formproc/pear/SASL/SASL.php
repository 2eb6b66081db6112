<?php
// Login methods of the SMTP client.
class Auth_SASL
{
    public static function factory(string $method)
    {
        switch (strtolower($method)) {
            case 'crammd5':
            case 'cram-md5':
                return new Auth_SASL_CramMD5();
        }
        throw new RuntimeException("The login method '$method' is not supported by this form processor");
    }
}
